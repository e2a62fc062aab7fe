// Data consent and rewarded videos through the real connector and the fake component.
#include "services/connectors/Lumetra.h"
#include "services/connectors/Tallix.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"

using platform::NativeValue;
using test_support::FakeNativeExtension;
using test_support::runFrames;

namespace {

// Base for the rewarded-video tests. The fake extension is a member, so it exists before any test
// body calls init, and events keeps the types of the raised events in order.
class RewardTest : public FacadeTest {
protected:
    // Starts the facade with consent settled and exactly one kind of video ready. A name that
    // matches no kind, such as "NONE", leaves nothing ready. The listeners are added after init,
    // so events holds nothing from start-up. Call it once per test: a second call would add the
    // listeners again and record each event twice.
    void startOptedIn(const std::string& ready = "HELPER") {
        // ready is captured by copy because the fake asks this answer long after the parameter is
        // gone.
        fake.answer("isRewardedAdReady", [ready](const platform::NativeArgs& a) {
            return NativeValue{std::get<std::string>(a[0]) == ready};
        });
        DARavevEDI::init(entryOptions());
        fake.emit("onServiceOptInNotRequired");
        runFrames();
        for (const auto* t : {&PVEvent::PV_PAUSE, &PVEvent::PV_RESUME, &PVEvent::PV_HELP_COMPLETE,
                              &PVEvent::PV_HELP_FAIL, &PVEvent::PV_HELP_DISMISSED, &PVEvent::PV_SUCCESS_COMPLETE}) {
            DARavevEDI::addEventListenerStatic(*t, [this](platform::Event& e) { events.push_back(e.type()); });
        }
    }
    FakeNativeExtension fake{Lumetra::EXTENSION_ID};
    std::vector<std::string> events;
};

} // namespace

// Under _NOTHING the question is answered "not required" inside the call itself, with no frame
// run. The opt-out has no effect, and the dialog callback is not called even after frames have
// run.
TEST_F(FacadeTest, ConsentOutsideTheConnectorContextIsNeverNeeded) {
    auto opts = entryOptions();
    opts.context = DARavevEDI::_NOTHING;
    DARavevEDI::init(opts);
    int required = 0, notRequired = 0;
    DARavevEDI::requiresDataConsentOptIn([&] { ++required; }, [&] { ++notRequired; });
    EXPECT_EQ(notRequired, 1); // before it returned
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    DARavevEDI::serviceTermsOptOut();
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    int dialogs = 0;
    DARavevEDI::showServiceOptInDialogs([&] { ++dialogs; });
    runFrames();
    EXPECT_EQ(dialogs, 0);
}

TEST_F(FacadeTest, ConsentAnswersGoToTheLatestQuestion) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    DARavevEDI::init(entryOptions());
    // With a connector the player counts as not opted in until an answer arrives.
    EXPECT_FALSE(DARavevEDI::isOptedIn());
    std::vector<std::string> heard;
    DARavevEDI::requiresDataConsentOptIn([&] { heard.push_back("first required"); },
                                         [&] { heard.push_back("first no"); });
    DARavevEDI::requiresDataConsentOptIn([&] { heard.push_back("second required"); },
                                         [&] { heard.push_back("second no"); });
    // Two answers to one question: both reach the second pair of callbacks, so the first answer
    // does not use the pair up, and the later answer decides the consent state.
    fake.emit("onServiceOptInRequired");
    fake.emit("onServiceOptInNotRequired");
    runFrames();
    EXPECT_EQ(heard, (std::vector<std::string>{"second required", "second no"}));
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    DARavevEDI::serviceTermsOptOut();
    EXPECT_FALSE(DARavevEDI::isOptedIn());
    DARavevEDI::serviceTermsOptIn();
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    EXPECT_TRUE(fake.callsOf("serviceTermsOptIn")[0].args.empty());
    EXPECT_EQ(fake.count("serviceTermsOptOut"), 1);
    EXPECT_EQ(fake.count("requiresDataConsentOptIn"), 3); // start-up's own question, then the two
}

// The option only sets the starting state and leaves out the start-up question. A later "required"
// from the connector takes the consent back. The null callback is never needed here, as only
// "required" is emitted.
TEST_F(FacadeTest, SkipOptInStartsOptedInButTheConnectorStillDecides) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    auto opts = entryOptions();
    opts.skip_opt_in = true;
    DARavevEDI::init(opts);
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    EXPECT_EQ(fake.count("requiresDataConsentOptIn"), 0);
    int required = 0;
    DARavevEDI::requiresDataConsentOptIn([&] { ++required; }, nullptr);
    fake.emit("onServiceOptInRequired");
    runFrames();
    EXPECT_EQ(required, 1);
    EXPECT_FALSE(DARavevEDI::isOptedIn());
}

// The fake would say ready, but consent is checked first, so the extension is not even asked.
// display3rdPartyAd answers true although nothing is shown; a caller cannot read that as "an ad
// was seen".
TEST_F(RewardTest, NoVideoIsOfferedBeforeConsent) {
    fake.answer("isRewardedAdReady", true);
    DARavevEDI::init(entryOptions());
    EXPECT_FALSE(DARavevEDI::isRewardedAdReady());
    EXPECT_EQ(fake.count("isRewardedAdReady"), 0);
    EXPECT_TRUE(DARavevEDI::display3rdPartyAd(nullptr, "game_end"));
    EXPECT_TRUE(hasLine("Not showing 3rd party ad because they have not opted-in"));
    EXPECT_EQ(fake.count("showInterstitialAd"), 0);
}

// Pairs a status the extension emits with the type of the event the game must hear.
struct OutcomeCase {
    const char* status;
    const char* event;
};

class RewardOutcomeTest : public RewardTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Runs both kinds of video through one start of the facade, each first without a pause and then
// with one. Every show opens a new request, and the first outcome closes it.
TEST_P(RewardOutcomeTest, EachOutcomeRaisesItsEventOnceAndResumesOnlyAfterAPause) {
    for (const char* ready : {"HELPER", "SUCCESS"}) {
        SCOPED_TRACE(ready);
        events.clear();
        fake.answer("isRewardedAdReady", [ready](const platform::NativeArgs& a) {
            return NativeValue{std::get<std::string>(a[0]) == ready};
        });
        // The game state marks the first pass: it is "notset" until the end of the loop body
        // reports "playing". The second pass then skips the start, which would add the listeners
        // twice, and only the replaced answer above changes the kind.
        if (events.empty() && DARavevEDI::getGameState() == "notset") {
            startOptedIn(ready);
        }
        ASSERT_TRUE(DARavevEDI::isRewardedAdReady());
        DARavevEDI::showRewardedAd();
        EXPECT_EQ(std::get<std::string>(fake.callsOf("showRewardedAd").back().args[0]), ready);
        fake.emit(GetParam().status, "25");
        fake.emit(GetParam().status, "25"); // a second outcome finds no request
        runFrames();
        EXPECT_EQ(events, std::vector<std::string>{GetParam().event});

        // When the video covered the game and it went to the background, one resume follows the outcome.
        events.clear();
        // The first request was closed by its outcome, so the second half has to show a video
        // again.
        DARavevEDI::showRewardedAd();
        platform::Event deactivate("deactivate");
        DARavevEDI::handlePause(&deactivate);
        // The outcome comes while the game is still in the background, so its event must stand
        // between the pause and the resume.
        fake.emit(GetParam().status, "25");
        runFrames();
        platform::Event activate("activate");
        DARavevEDI::handleResume(&activate);
        EXPECT_EQ(events, (std::vector<std::string>{"pvpause", GetParam().event, "pvresume"}));
        DARavevEDI::reportGameState("playing");
    }
}

// Coins and items are separate statuses but raise the same completion event.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardOutcomeTest,
                         ::testing::Values(OutcomeCase{"onCoinsRewardGranted", "pvrewardcomplete"},
                                           OutcomeCase{"onItemRewardGranted", "pvrewardcomplete"},
                                           OutcomeCase{"onRewardDeclined", "pvrewarddismissed"},
                                           OutcomeCase{"onRewardUnavailable", "pvrewardfail"}));

// Readiness is not cached. With SUCCESS ready, each call asks HELPER (no) and then SUCCESS (yes),
// so two calls make four questions. The calls from start-up are cleared first to keep that count
// exact.
TEST_F(RewardTest, ReadinessAsksHelperThenSuccessEveryTime) {
    startOptedIn("SUCCESS");
    fake.clearCalls();
    EXPECT_TRUE(DARavevEDI::isRewardedAdReady());
    EXPECT_TRUE(DARavevEDI::isRewardedAdReady());
    EXPECT_EQ(fake.count("isRewardedAdReady"), 4);
    EXPECT_FALSE(DARavevEDI::isDefaultRewardedReady());
    // Unlike showRewardedAd, this does not depend on readiness: the request goes out although the
    // line above found NEUTRAL not ready.
    DARavevEDI::showDefaultRewardedAd();
    EXPECT_EQ(std::get<std::string>(fake.callsOf("showRewardedAd").back().args[0]), "NEUTRAL");
    EXPECT_FALSE(DARavevEDI::isRewardedVideoAvailable());
    EXPECT_FALSE(DARavevEDI::isRewardedVideoAvailableFiltered("standard", "secondNeutral"));
}

// NEUTRAL has its own readiness question and does not make isRewardedAdReady true. Each show is
// answered by one outcome, so three shows give three events in the order of the statuses.
TEST_F(RewardTest, TheNeutralKindRaisesTheSameEvents) {
    startOptedIn("NEUTRAL");
    EXPECT_FALSE(DARavevEDI::isRewardedAdReady());
    ASSERT_TRUE(DARavevEDI::isDefaultRewardedReady());
    for (const char* status : {"onCoinsRewardGranted", "onRewardDeclined", "onRewardUnavailable"}) {
        DARavevEDI::showDefaultRewardedAd();
        fake.emit(status, "10");
        runFrames();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"pvrewardcomplete", "pvrewarddismissed", "pvrewardfail"}));
}

TEST_F(RewardTest, NothingReadyShowsNothing) {
    startOptedIn("NONE");
    DARavevEDI::showRewardedAd();
    EXPECT_EQ(fake.count("showRewardedAd"), 0);
}

// The exception stays inside the facade and ends as a log line.
TEST_F(RewardTest, AFailingInterstitialIsCaughtAndStillAnswersTrue) {
    startOptedIn();
    fake.throwOn("showInterstitialAd");
    EXPECT_TRUE(DARavevEDI::display3rdPartyAd(nullptr, ""));
    EXPECT_TRUE(hasLine("Error showing lumetra interstitial ad."));
    // An empty placement goes out as "DEFAULT". The fake records the call even though it throws.
    EXPECT_EQ(std::get<std::string>(fake.callsOf("showInterstitialAd")[0].args[0]), "DEFAULT");
}

// A granted reward is followed by the dismissal of the same video, and the game should hear only
// the grant. The skip belongs to the helper kind alone: of the four messages, the helper's
// dismissal is dropped, while the success dismissal and the failure still raise their events.
TEST_F(FacadeTest, TheOlderConnectorsGrantSwallowsTheDismissalThatFollows) {
    FakeNativeExtension fake(Tallix::EXTENSION_ID);
    auto opts = entryOptions();
    opts.context = DARavevEDI::_BRQTALLIX;
    DARavevEDI::init(opts);
    // With this connector the player is opted in straight after init, with no consent message.
    EXPECT_TRUE(DARavevEDI::isOptedIn());
    std::vector<std::string> events;
    for (const auto* t : {&PVEvent::PV_HELP_COMPLETE, &PVEvent::PV_HELP_DISMISSED, &PVEvent::PV_SUCCESS_COMPLETE,
                          &PVEvent::PV_SUCCESS_DISMISSED, &PVEvent::PV_HELP_FAIL}) {
        DARavevEDI::addEventListenerStatic(*t, [&](platform::Event& e) { events.push_back(e.type()); });
    }
    DARavevEDI::loadHelperAd("caption", "text", "reward", "ok");
    DARavevEDI::loadHelperAd("caption", "text", "reward", "ok"); // once until the connector allows another
    EXPECT_EQ(fake.count("loadHelperAd"), 1);
    fake.emit("onHelperRewardedAdReady");
    runFrames();
    EXPECT_TRUE(DARavevEDI::isRewardedAdReady());
    DARavevEDI::showRewardedAd();
    // Showing the video uses it up, so the helper is no longer ready even before an outcome
    // arrives.
    EXPECT_FALSE(DARavevEDI::isHelperAdReady());
    fake.emit("onHelperRewardGranted", "5");
    fake.emit("onHelperRewardedAdDismissed");
    fake.emit("onSuccessRewardedAdDismissed");
    fake.emit("onHelperRewardedAdFailed");
    runFrames();
    EXPECT_EQ(events, (std::vector<std::string>{"pvrewardcomplete", "pvsuccessdismissed", "pvrewardfail"}));
    EXPECT_TRUE(hasLine("Dismiss helper, skip: true"));
    EXPECT_TRUE(hasLine("Tallix Event: onHelperRewardGranted"));
    // Only the first call reaches the connector; the repeat is dropped.
    DARavevEDI::setHelperAdsAutoMode("a", "b", "c", "d", false);
    DARavevEDI::setHelperAdsAutoMode("a", "b", "c", "d", false);
    EXPECT_EQ(fake.count("setHelperAdsAutoMode"), 1);
    EXPECT_EQ(fake.count("rewardedAdSetupComplete"), 1);
    // This connector takes the game state as enterGameScreen, with the second argument passed
    // along.
    DARavevEDI::reportGameState("playing", true);
    EXPECT_EQ(fake.callsOf("enterGameScreen")[0].args, (platform::NativeArgs{std::string("playing"), true}));
}

// Not every answer is false: show300x250Ads says true here, so callers cannot treat these queries
// alike.
TEST_F(FacadeTest, DisplayAdsOnTheDesktopAnswerAsWithoutTheHouseAdServer) {
    DARavevEDI::init(entryOptions());
    EXPECT_FALSE(DARavevEDI::show100x100AdBar());
    EXPECT_TRUE(DARavevEDI::show300x250Ads());
    EXPECT_FALSE(DARavevEDI::showMobileAdsButton());
    EXPECT_FALSE(DARavevEDI::showBannerAd(DARavevEDI::BANNER_TOP));
    EXPECT_FALSE(DARavevEDI::isAdBannerReady());
    EXPECT_FALSE(DARavevEDI::arePushNotificationsAvailable());
    // These calls carry no expectation: it is enough that they return, even with a null parent and
    // with no bar or banner to hide.
    DARavevEDI::load100x100AdBar(nullptr, 327, 655, 10);
    DARavevEDI::hideAdBar();
    DARavevEDI::destroyBannerAd();
}

// The same banner call that answers false on the desktop answers true here and is passed on with
// its position unchanged.
TEST_F(FacadeTest, TheOlderConnectorTakesBannersAndNotifications) {
    FakeNativeExtension fake(Tallix::EXTENSION_ID);
    fake.answer("arePushNotificationsAvailable", true);
    auto opts = entryOptions();
    opts.context = DARavevEDI::_BRQTALLIX;
    DARavevEDI::init(opts);
    EXPECT_TRUE(DARavevEDI::showBannerAd("bottom"));
    EXPECT_TRUE(DARavevEDI::arePushNotificationsAvailable());
    // The delay is cut to a whole number, not rounded: 90.9 arrives as 90. The leading 3 is not
    // passed on.
    DARavevEDI::enableLocalNotificationWithDelay(3, "Come back", "Your cards are waiting", 90.9);
    EXPECT_EQ(fake.callsOf("enableLocalNotificationWithDelay")[0].args,
              (platform::NativeArgs{std::string("Come back"), std::string("Your cards are waiting"), 90}));
    EXPECT_EQ(fake.callsOf("showAdBanner")[0].args, platform::NativeArgs{std::string("bottom")});
}
