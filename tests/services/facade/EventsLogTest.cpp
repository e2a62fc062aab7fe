// Pause and resume, game states, the log ring, analytics and URL loading through the facade.
#include "platform/native/DesktopLumetra.h"
#include "platform/net/UrlLoader.h"
#include "services/connectors/Lumetra.h"
#include "services/connectors/Tallix.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"
#include "tests/support/LocalHttpServer.h"

#include <chrono>
#include <thread>

using test_support::FakeNativeExtension;
using test_support::runFrames;

namespace {

// Counts the facade's events by type.
struct EventLog {
    // Event types in order of arrival, so a test can compare order and number at once.
    std::vector<std::string> seen;
    // Call it after init, because a listener added earlier is not kept. The handlers hold this
    // log's address, so the log has to outlive every event raised while they are registered.
    void listenAll() {
        for (const auto* t :
             {&PVEvent::PV_PAUSE, &PVEvent::PV_RESUME, &PVEvent::PV_HELP_COMPLETE, &PVEvent::PV_HELP_FAIL,
              &PVEvent::PV_HELP_DISMISSED, &PVEvent::PV_SUCCESS_COMPLETE, &PVEvent::PV_SUCCESS_FAIL,
              &PVEvent::PV_SUCCESS_DISMISSED, &PVEvent::PV_SUBMIT_OK, &PVEvent::PV_SUBMIT_FAILED}) {
            DARavevEDI::addEventListenerStatic(*t, [this](platform::Event& e) { seen.push_back(e.type()); });
        }
    }
};

} // namespace

TEST_F(FacadeTest, PauseAndResumeAreEdgesNotCounts) {
    EventLog events;
    EXPECT_EQ(DARavevEDI::addEventListenerStatic(PVEvent::PV_PAUSE,
                                                 [&](platform::Event&) { events.seen.push_back("early"); }),
              0u); // before init nothing is kept
    DARavevEDI::init(entryOptions());
    events.listenAll();
    // Drops what init has logged, so that the counts below cover the pause and resume calls alone.
    facadeLines.clear();
    platform::Event deactivate("deactivate");
    platform::Event activate("activate");
    DARavevEDI::handleResume(&activate); // no pause before it: logged, nothing raised
    EXPECT_TRUE(events.seen.empty());
    DARavevEDI::handlePause(&deactivate);
    DARavevEDI::handlePause(&deactivate);
    DARavevEDI::handleResume(&activate);
    DARavevEDI::handleResume(&activate);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"pvpause", "pvresume"}));
    // Five calls carried an event, one early resume, two pauses and two resumes, and each logged a
    // line, although just two of them raised anything.
    EXPECT_EQ(facadeLines.size(), 5u);
    EXPECT_EQ(std::count(facadeLines.begin(), facadeLines.end(), "Deactivate event received"), 2);
    // The game stands resumed here, so this call is a new edge and raises pvpause even without an
    // event.
    DARavevEDI::handlePause(); // without an event nothing is logged
    EXPECT_EQ(facadeLines.size(), 5u);
    EXPECT_EQ(events.seen.back(), "pvpause");
}

TEST_F(FacadeTest, TheRuntimesActivationNoticesReachTheFacade) {
    EventLog events;
    DARavevEDI::init(entryOptions());
    events.listenAll();
    // The same pair as above, but started by the stage: this proves that init has connected the
    // facade to the runtime's notices.
    platform::NativeStage::instance().deactivate();
    platform::NativeStage::instance().activate();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"pvpause", "pvresume"}));
}

TEST_F(FacadeTest, GameStatesKeepTheirPrevious) {
    DARavevEDI::init(entryOptions());
    EXPECT_EQ(DARavevEDI::getPrevGameState(), "notset");
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_MAIN_MENU);
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_DIALOG_UP);
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_MAIN_MENU);
    EXPECT_EQ(DARavevEDI::getGameState(), "main_menu");
    EXPECT_EQ(DARavevEDI::getPrevGameState(), "dialog_up");
    // Reporting the current state again must not shift it into the previous slot, or the dialog_up
    // from before would be lost and main_menu would be its own predecessor.
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_MAIN_MENU);
    EXPECT_EQ(DARavevEDI::getPrevGameState(), "dialog_up");
}

TEST_F(FacadeTest, TheLogKeepsTheLastTenLines) {
    for (int i = 1; i <= 11; ++i) {
        DARavevEDI::log("line " + std::to_string(i));
    }
    // Logging alone leaves the panel empty; displayLog is what fills it.
    EXPECT_EQ(DARavevEDI::logPanelText(), "");
    DARavevEDI::displayLog();
    std::string expected;
    for (int i = 2; i <= 11; ++i) {
        expected += "line " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(DARavevEDI::logPanelText(), expected);
    // The echoed line carries the facade's name in front, while the panel shows the bare text.
    EXPECT_EQ(allLines.back(), "DARavevEDI: line 11");
}

TEST_F(FacadeTest, AnalyticsReachTheConnectorWithUnderscoresAndTheValueInTheKeySlot) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    DARavevEDI::init(entryOptions());
    // A missing value still takes its place in the argument list, as an empty monostate, so the
    // "0" stays third in each row.
    struct Case {
        const char* name;
        std::optional<std::string> value;
        platform::NativeArgs args;
    } cases[] = {
        {"Level Failed", "3", {std::string("Level_Failed"), std::string("3"), std::string("0")}},
        {"Interstitial Ad", std::nullopt, {std::string("Interstitial_Ad"), std::monostate{}, std::string("0")}},
        {"Adventure Level Failed Coins",
         "12",
         {std::string("Adventure_Level_Failed_Coins"), std::string("12"), std::string("0")}},
    };
    for (const auto& c : cases) {
        // Calls from init or from the row before would otherwise break the count of one.
        fake.clearCalls();
        DARavevEDI::reportGameEvent(c.name, c.value);
        auto sent = fake.callsOf("logEvent");
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].args, c.args) << c.name;
    }
}

TEST_F(FacadeTest, AnalyticsOfTheOlderConnectorKeepTheSpaces) {
    FakeNativeExtension fake(Tallix::EXTENSION_ID);
    auto opts = entryOptions();
    opts.context = DARavevEDI::_BRQTALLIX;
    DARavevEDI::init(opts);
    DARavevEDI::reportGameEvent("Adventure Level Failed Coins");
    DARavevEDI::reportGameEvent("Level Failed", "3");
    // Without a value this connector gets a call with the name alone; with one it gets a different
    // call, whose last argument is the number 0 and not the text "0".
    EXPECT_EQ(fake.callsOf("reportGameEvent")[0].args,
              platform::NativeArgs{std::string("Adventure Level Failed Coins")});
    EXPECT_EQ(fake.callsOf("reportGameEventWithValue")[0].args,
              (platform::NativeArgs{std::string("Level Failed"), std::string("3"), 0}));
}

TEST_F(FacadeTest, TheDesktopNativeSideAnswersLikeAMachineThatSendsNothing) {
    // Registered before init, so that start-up already finds a native side to talk to.
    platform::registerDesktopLumetra("9.8.7");
    DARavevEDI::init(entryOptions());
    EXPECT_FALSE(DARavevEDI::isOptedIn());
    runFrames(); // the consent answer arrives on the next frame: not required
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    EXPECT_FALSE(DARavevEDI::isRewardedAdReady());
    EXPECT_FALSE(DARavevEDI::isInAppStoreAvailable());
    EXPECT_EQ(DARavevEDI::getAppVersion(), "9.8.7");
    DARavevEDI::reportGameEvent("Level Failed", "3");
    DARavevEDI::reportGameEvent("Interstitial Ad");
    // Searched in all lines, since start-up and other calls log in between. The event without a
    // value is printed with 0.
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), "analytics: Level_Failed 3"), allLines.end());
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), "analytics: Interstitial_Ad 0"), allLines.end());
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), "[DARavevEDI] Called init_finished"), allLines.end());
    // A message of several lines is echoed on one line.
    DARavevEDI::log("RESOLUTION: fit one\nfit two");
    // The line break inside the message becomes a backslash and an n, which keeps one log call on
    // one line of output.
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), "[DARavevEDI] RESOLUTION: fit one\\nfit two"),
              allLines.end());
    // A scene's question is answered on a later frame, never inside the call.
    int notRequired = 0;
    // The first function is for the case that consent is needed, the second for the case that it
    // is not; the desktop picks the second.
    DARavevEDI::requiresDataConsentOptIn([] {}, [&] { ++notRequired; });
    EXPECT_EQ(notRequired, 0);
    runFrames();
    EXPECT_EQ(notRequired, 1);
    // The registration is not tied to this test's scope. Left in place, it would answer later
    // tests that count on having no native side, such as the one that expects version 0.0.0.
    platform::unregisterNativeExtension(Lumetra::EXTENSION_ID);
}

// The facade's answer for an address, pumped through the frames (empty when none came in time).
std::string facadeAnswer(const std::string& url) {
    // An empty text doubles as "nothing yet", so this helper cannot tell an empty answer from a
    // load that ran out of time. The loop sleeps 2 ms a round for up to 2500 rounds, about five
    // seconds.
    std::string answer;
    DARavevEDI::loadDataFromURL(url, [&](const std::string& t) { answer = t; });
    for (int i = 0; i < 2500 && answer.empty(); ++i) {
        runFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The load's function writes to the local answer by reference, so loads are dropped before
    // that variable goes out of scope.
    platform::UrlLoader::reset();
    return answer;
}

TEST_F(FacadeTest, UrlAnswersComeBackThroughTheFacade) {
    test_support::LocalHttpServer server;
    server.route("/settings.txt", {200, "undo=0", 0, false});
    EXPECT_EQ(facadeAnswer(server.url("/settings.txt")), "undo=0");
}

// The settings and the coupon answers come through here: at most 64 KiB, and only from the host asked.
TEST_F(FacadeTest, UrlAnswersAreSmallAndFromTheHostAsked) {
    test_support::LocalHttpServer server;
    server.route("/settings.txt", {200, "undo=0", 0, false});
    server.redirect("/moved", 302, "/settings.txt");
    // The target is the same server and port, just under the name localhost. That is enough to
    // count as another host, while the redirect to a bare path in /moved stays on the host asked
    // and is followed.
    server.redirect("/away", 302, "http://localhost:" + std::to_string(server.port()) + "/settings.txt");
    server.endless("/endless");
    EXPECT_EQ(facadeAnswer(server.url("/moved")), "undo=0");
    EXPECT_EQ(facadeAnswer(server.url("/away")).rfind("ERROR: SecurityError", 0), 0u);
    // This address keeps sending, so the load has to be cut off at the limit, 64 * 1024 = 65536
    // bytes, and not at the end of the answer.
    EXPECT_EQ(facadeAnswer(server.url("/endless")), "ERROR: IOError: the answer is larger than 65536 bytes");
}

TEST(PVEventText, CloneAndText) {
    PVEvent e(PVEvent::PV_PAUSE);
    EXPECT_EQ(e.clone().toString(), "[PVEvent type=\"pvpause\" bubbles=false cancelable=false]");
    // Commas are placed in threes from the right: 1234567 has seven digits, which leaves one in
    // front.
    EXPECT_EQ(DARavevEDI::addCommas("1234567"), "1,234,567");
    EXPECT_EQ(DARavevEDI::addCommas(""), "");
}
