// The container bridge against a fake container: the ready handshake in both orders, commands, function
// calls and their failures, messages and the link they must come through, listener records and dispose.
#include "services/connectors/KDGameAPI.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Services.h"
#include "tests/support/FakeContainer.h"

#include <gtest/gtest.h>

using test_support::FakeContainer;

namespace {

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        platform::setDebugLogObserver([this](std::string_view line) { traces.emplace_back(line); });
    }
    void TearDown() override { platform::setDebugLogObserver(nullptr); }
    KDGameAPI& make() { return KDGameAPI::create(platform::NativeStage::instance(), "air.pkg"); }
    bool traced(const std::string& line) const { return std::find(traces.begin(), traces.end(), line) != traces.end(); }
    // Every event the bridge raises, by type.
    void listenAll(KDGameAPI& api) {
        for (const std::string* t :
             {&KDGameEvent::CONTAINER_READY, &KDGameEvent::SETTING_PLATFORM, &KDGameEvent::REWARD_VIDEO_COMPLETE,
              &KDGameEvent::GAME_PAUSING, &KDGameEvent::GAME_QUITTING, &KDGameEvent::SCORE_SUBMIT_SUCCESS}) {
            api.addEventListener(*t, [this](platform::Event& e) { events.push_back(e.type()); });
        }
    }
    FakeContainer container;
    std::vector<std::string> traces;
    std::vector<std::string> events;
};

} // namespace

TEST_F(Bridge, GameFirstThenContainer) {
    KDGameAPI& api = make();
    listenAll(api);
    // The ready listener's own command reaches the container before "kdGameReady".
    api.addEventListener(KDGameEvent::CONTAINER_READY, [](platform::Event&) { KDGameAPI::log("hello"); });
    KDGameAPI::gameReady();
    EXPECT_TRUE(container.commands().empty());
    container.connect();
    KDGameAPI::gameReady(); // a second time: nothing
    EXPECT_EQ(events, std::vector<std::string>{"kdwContainerReady"});
    ASSERT_EQ(container.commandNames(), (std::vector<std::string>{"kdLog", "kdGameReady"}));
    EXPECT_EQ(container.commands()[0].args, KDValue::List{"hello"});
    EXPECT_EQ(container.commands()[1].gameId, "air.pkg");
    EXPECT_TRUE(container.commands()[1].args.empty());
    // A second ready call of the container announces again.
    container.connect();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Bridge, ContainerFirstThenGame) {
    container.connect(); // even before create
    KDGameAPI& api = make();
    listenAll(api);
    EXPECT_EQ(api.platform, "willBeSetAfterAPIReadyEvent");
    EXPECT_TRUE(api.isContainerReady());
    KDGameAPI::gameReady();
    EXPECT_EQ(events, std::vector<std::string>{"kdwContainerReady"});
    EXPECT_EQ(container.commandNames(), std::vector<std::string>{"kdGameReady"});
}

TEST_F(Bridge, CommandsCarryTheGameIdAndTheirArguments) {
    KDGameAPI& api = make();
    EXPECT_THROW(KDGameAPI::log("early"), std::logic_error); // not ready
    container.connect();
    KDGameAPI::setFrameRate(30.5);
    KDGameAPI::showAd(1.5, 2);
    KDGameAPI::openAppPurchasePage("pkg.other");
    KDGameAPI::requestQuit();
    api.submitStat("best", 5, true, KDGameAPI::STAT_TYPE_MAX);
    EXPECT_THROW(api.submitStat("best", 5, true, "avg"), std::invalid_argument);
    ASSERT_EQ(container.commandNames(), (std::vector<std::string>{"kdSetFrameRate", "kdShowAd", "openAppPurchasePage",
                                                                  "kdRequestQuitGame", "kdReceiveStat"}));
    EXPECT_EQ(container.commands()[0].args, KDValue::List{30.5});
    EXPECT_EQ(container.commands()[1].args, (KDValue::List{1.5, 2.0}));
    EXPECT_EQ(container.commands()[2].args, KDValue::List{"pkg.other"});
    EXPECT_EQ(container.commands()[4].args, (KDValue::List{"best", 5, true, "max"}));
    EXPECT_TRUE(traced("**dispatch internal:kdReceiveStat"));
}

TEST_F(Bridge, WithoutAnInstanceClassWideOperationsRefuse) {
    EXPECT_THROW(KDGameAPI::gameReady(), std::logic_error);
    EXPECT_THROW(KDGameAPI::hasAchievement("a"), std::logic_error);
    EXPECT_THROW(KDGameAPI(), std::logic_error); // only create() constructs
    make();
    EXPECT_THROW(make(), std::logic_error);
    EXPECT_THROW(KDGameAPI::isRewardedVideoAvailable("bogus"), std::invalid_argument);
}

TEST_F(Bridge, FunctionCallsAnswerTheContainersResultOrNone) {
    make();
    container.answer("hasAchievement", true);
    container.answer("getConfigVariable", 12); // not a text: none
    container.answer("getFilePath", "/data/x");
    container.answer("hideRewardsOverlay");
    (*KDGameAPI::wrapperAPI)["usingGameServices"] = KDValue(); // a property that is none
    container.answer("isRewardedVideoAvailable", "yes");       // not a Boolean: false
    EXPECT_TRUE(KDGameAPI::hasAchievement("a1"));
    EXPECT_EQ(container.callsOf("hasAchievement")[0].args, KDValue::List{"a1"});
    EXPECT_EQ(KDGameAPI::getConfigVariable("v"), std::nullopt);
    EXPECT_EQ(KDGameAPI::getFilePath("x"), "/data/x");
    EXPECT_FALSE(KDGameAPI::usingGameServices());
    EXPECT_FALSE(KDGameAPI::isPackageInstalled("p")); // no such function
    EXPECT_FALSE(KDGameAPI::isRewardedVideoAvailable());
    EXPECT_EQ(container.callsOf("isRewardedVideoAvailable")[0].args,
              (KDValue::List{"standard", "replace", "replace", "replace"}));
    KDGameAPI::hideRewardsOverlay();
    EXPECT_EQ(container.count("hideRewardsOverlay"), 1);
    KDGameAPI::submitScore("board", 12.5, "");
    KDGameAPI::wrapperAPI.reset(); // no function object at all
    EXPECT_FALSE(KDGameAPI::hasAchievement("a1"));
    EXPECT_TRUE(container.commands().empty()); // nothing was logged to the container
}

TEST_F(Bridge, AFailingFunctionIsReportedAndGivesNone) {
    make();
    container.throwOn("hasAchievement", "boom", 7);
    // Before the container is ready the report only goes to the debug output: no throw.
    EXPECT_FALSE(KDGameAPI::hasAchievement("a"));
    EXPECT_TRUE(traced("failed api call of:hasAchievement message:boom error id:7"));
    container.connect();
    EXPECT_FALSE(KDGameAPI::hasAchievement("a"));
    ASSERT_EQ(container.commands().size(), 1u);
    EXPECT_EQ(container.commands()[0].command, "kdLog");
    EXPECT_EQ(container.commands()[0].gameId, "failed");
    EXPECT_EQ(container.commands()[0].args, KDValue::List{"failed api call of:hasAchievement message:boom error id:7"});
    // A property that is no function fails the same way.
    (*KDGameAPI::wrapperAPI)["getFilePath"] = KDValue("not callable");
    EXPECT_EQ(KDGameAPI::getFilePath("x"), std::nullopt);
    EXPECT_EQ(container.commands().size(), 2u);
}

TEST_F(Bridge, MessagesBecomeEventsOnlyFromTheConnectedContainerOnceTheGameIsReady) {
    KDGameAPI& api = make();
    listenAll(api);
    container.connect();
    container.send("rewardVideoComplete"); // the game is not ready: dropped
    EXPECT_TRUE(traced("container msg ignored, game not ready."));
    KDGameAPI::gameReady();
    events.clear();
    KDGameAPI::platform = "appstore";
    std::string platformHeard;
    api.addEventListener(KDGameEvent::SETTING_PLATFORM, [&](platform::Event& e) {
        platformHeard = KDGameAPI::platform + "/" + static_cast<KDGameEvent&>(e).platform;
    });
    container.send("kdSetPlatform", KDValue::List{"x", 2});
    container.send("rewardVideoComplete", KDValue(7)); // parameters of another kind count 0
    container.send("kdwGamePausing");
    container.send("kdScoreSubmitSuccess"); // no message raises this
    container.send("somethingNew");
    EXPECT_EQ(events, (std::vector<std::string>{"kdwSetPlatform", "rewardVideoComplete", "kdwGamePausing"}));
    EXPECT_EQ(platformHeard, "appstore/");
    EXPECT_TRUE(traced("on container message:kdSetPlatform/2"));
    EXPECT_TRUE(traced("on container message:rewardVideoComplete/0"));
    // An older link is not heard once the container has connected again.
    auto old = container.link;
    container.connect();
    events.clear();
    old->onContainerMessage("rewardVideoComplete");
    old->dispose();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(KDGameAPI::exists());
    EXPECT_TRUE(traced("container msg ignored, not the connected container."));
}

TEST_F(Bridge, RecordsAndDispose) {
    KDGameAPI& api = make();
    int heard = 0;
    auto a = api.addEventListener(KDGameEvent::GAME_RESUMED, [&](platform::Event&) { ++heard; });
    api.addEventListener(
        KDGameEvent::GAME_RESUMED, [&](platform::Event&) { ++heard; }, true);
    KDGameAPI::addEventListenerStatic(KDGameEvent::GAME_QUITTING, [&](platform::Event&) { ++heard; });
    EXPECT_EQ(api.listenerRecordCount(), 3u);
    api.removeEventListener(KDGameEvent::GAME_RESUMED, a);
    EXPECT_EQ(api.listenerRecordCount(), 2u);
    KDGameAPI::gameReady();
    container.connect();
    container.send("kdwGameResumed");
    EXPECT_EQ(heard, 1);
    container.dispose();
    EXPECT_FALSE(KDGameAPI::exists());
    EXPECT_THROW(KDGameAPI::log("x"), std::logic_error);
    // After dispose messages are ignored, not thrown into the container.
    container.send("kdwGameResumed");
    EXPECT_TRUE(traced("container msg ignored, the bridge was disposed."));
    platform::runFrame(); // the old instance is freed
    // A new bridge may be made; the game counts as ready already, so it waits for the container.
    KDGameAPI& again = make();
    int readies = 0;
    again.addEventListener(KDGameEvent::CONTAINER_READY, [&](platform::Event&) { ++readies; });
    KDGameAPI::gameReady();
    EXPECT_EQ(readies, 0);
    container.connect();
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(heard, 1);
}
