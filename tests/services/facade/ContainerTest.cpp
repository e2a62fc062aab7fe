// The facade in the publisher's container app (brqmobile), over the fake container: start-up waits for
// the container, its messages pause, resume and reward, and its store sells and consumes.
#include "services/connectors/KDGameAPI.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeContainer.h"
#include "tests/support/PurchaseAnswer.h"

#include <nlohmann/json.hpp>

using test_support::callBack;
using test_support::FakeContainer;

using Answer = test_support::PurchaseAnswer;

namespace {

class ContainerTest : public FacadeTest {
protected:
    void start(std::function<void(DARavevEDIOptions&)> adjust = {}) {
        for (const char* name : {"loadItemDetails", "purchaseItem", "consumeItem", "reportGameState", "submitScore",
                                 "displayScoreboard", "grantAchievement", "requestRewardedVideo", "logEvent"}) {
            container.answer(name);
        }
        container.answer("addInventoryListener", [this](const KDValue::List& args) {
            inventoryListener = args;
            return KDValue();
        });
        container.answer("getInventory", [this](const KDValue::List&) { return inventory; });
        auto o = entryOptions();
        o.context = DARavevEDI::_BRQMOBILE;
        o.owned_purchase_result = [this](bool ok, const std::string& id, const std::string& price) {
            credited.push_back({ok, id, price});
        };
        if (adjust) {
            adjust(o);
        }
        DARavevEDI::init(o);
    }
    void ready() {
        KDGameAPI::platform = "googleplay";
        container.connect();
    }
    // The container's answer to the game's loadItemDetails.
    void detailsArrive(const KDValue& items) { callBack(container.callsOf("loadItemDetails")[0].args[1], {items}); }
    std::vector<std::string> containerLog() const {
        std::vector<std::string> out;
        for (const auto& c : container.commands()) {
            if (c.command == "kdLog" && !c.args.empty() && c.args[0].asText() != nullptr) {
                out.push_back(*c.args[0].asText());
            }
        }
        return out;
    }
    void listen(const std::string& type) {
        DARavevEDI::addEventListenerStatic(type, [this](platform::Event& e) { events.push_back(e.type()); });
    }
    static KDValue item(const char* id, KDValue price = {}) {
        return KDValue::Record{{"itemId", id}, {"price", price}};
    }

    FakeContainer container;
    KDValue::List inventoryListener;
    KDValue inventory = KDValue::List{};
    std::vector<Answer> credited;
    std::vector<std::string> events;
};

} // namespace

TEST_F(ContainerTest, StartUpEndsWhenTheContainerIsReady) {
    start();
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(container.commands().empty());
    ready();
    EXPECT_EQ(labels, std::vector<std::string>{"3942 - onBRQApiReady"});
    // The descriptor's product list (it wins over the option), then the social set-up.
    auto lines = containerLog();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "Loading product: qzmk_coinpack1");
    EXPECT_EQ(lines[19].substr(0, 62), "About to KDGameAPI.inApp.loadItemDetails: 19 : qzmk_coinpack1,");
    EXPECT_EQ(lines[20], "Setting up social, platform = googleplay");
    // The container hears the game's logs before "kdGameReady".
    EXPECT_EQ(container.commandNames().back(), "kdGameReady");
    EXPECT_EQ(container.callsOf("loadItemDetails")[0].args[0].asList()->size(), 19u);
    EXPECT_TRUE(hasLine("KDGameAPI.VERSION: 0.4"));
    EXPECT_EQ(DARavevEDI::getMarket(), "googleplay");
    EXPECT_TRUE(DARavevEDI::isSocialAvailable());
    EXPECT_TRUE(DARavevEDI::getErrorString().find("BRQMOBILE") != std::string::npos);
    // The container reports pause and resume itself: the application's own notices do nothing.
    listen(PVEvent::PV_PAUSE);
    platform::NativeStage::instance().deactivate();
    EXPECT_TRUE(events.empty());
}

TEST_F(ContainerTest, ASecondAnnouncementNeverDoublesAReward) {
    start();
    ready();
    container.connect(); // the container announces again
    listen(PVEvent::PV_HELP_COMPLETE);
    listen(PVEvent::PV_RESUME);
    container.send("rewardVideoComplete");
    EXPECT_EQ(events, std::vector<std::string>{"pvrewardcomplete"}); // once, and no resume follows
    EXPECT_EQ(labels.size(), 1u);
    EXPECT_TRUE(hasLine("onBRQApiReady: the container announced again."));
}

TEST_F(ContainerTest, PauseResumeAndMoreGames) {
    start();
    ready();
    for (const auto* t : {&PVEvent::PV_PAUSE, &PVEvent::PV_RESUME, &PVEvent::PV_HELP_FAIL, &PVEvent::PV_HELP_DISMISSED,
                          &PVEvent::PV_SUBMIT_OK, &PVEvent::PV_SUBMIT_FAILED}) {
        listen(*t);
    }
    container.send("kdwGamePausing");
    container.send("kdwGameResumed");
    container.send("kdwMoreGamesShowing");
    container.send("kdwGameResumed"); // ignored while more games show
    container.send("kdwGamePausing");
    container.send("kdwMoreGamesDismissed");
    container.send("rewardVideoFail");
    container.send("rewardVideoDismissed");
    EXPECT_EQ(events, (std::vector<std::string>{"pvpause", "pvresume", "pvpause", "pvresume", "pvrewardfail",
                                                "pvrewarddismissed"}));
    // The score answers arrive under types no container message produces: the bridge's own listeners
    // hear them when raised on it.
    events.clear();
    KDGameEvent ok(KDGameEvent::SCORE_SUBMIT_SUCCESS);
    KDGameAPI::getInstance().dispatchEvent(ok);
    EXPECT_EQ(events, std::vector<std::string>{"pvsubmitok"});
    EXPECT_EQ(containerLog().back(), "Score submitted ok");
}

TEST_F(ContainerTest, QueriesAndCallsGoToTheContainer) {
    start();
    ready();
    EXPECT_FALSE(DARavevEDI::showQuitButtons());
    KDGameAPI::config->showQuitButtons = true;
    KDGameAPI::config->showLeaderboardButtons = true;
    EXPECT_TRUE(DARavevEDI::showQuitButtons());
    EXPECT_FALSE(DARavevEDI::showMoreGamesButtons());
    EXPECT_TRUE(DARavevEDI::showLeaderboardSubmitButton());
    EXPECT_TRUE(DARavevEDI::showLeaderboardDisplayButton());
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_PLAYING);
    EXPECT_EQ(container.callsOf("reportGameState")[0].args, KDValue::List{"playing"});
    DARavevEDI::submitScore(1234, "classic");
    EXPECT_EQ(container.callsOf("submitScore")[0].args, (KDValue::List{"classic", 1234.0, ""}));
    DARavevEDI::displayScores("classic");
    EXPECT_EQ(container.count("displayScoreboard"), 1);
    container.answer("hasAchievement", true);
    DARavevEDI::grantAchievement("first");
    EXPECT_EQ(container.count("grantAchievement"), 0); // granted already
    container.answer("isRewardedVideoAvailable", true);
    EXPECT_TRUE(DARavevEDI::isRewardedVideoAvailable());
    DARavevEDI::requestRewardedVideo();
    EXPECT_EQ(container.count("requestRewardedVideo"), 1);
    nlohmann::json record = {{"level", 3}, {"mode", "classic"}};
    DARavevEDI::logEvent("level_won", &record);
    auto sent = container.callsOf("logEvent")[0].args;
    EXPECT_EQ(sent[0], KDValue("level_won"));
    EXPECT_EQ(sent[1].field("level"), KDValue(3));
    DARavevEDI::moreGames();
    DARavevEDI::requestQuit();
    auto names = container.commandNames();
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"kdLog", "kdRequestShowMoreGames", "kdRequestQuitGame"}));
}

TEST_F(ContainerTest, ProductDetailsAndOwnedPacksFoundAtStart) {
    start();
    ready();
    inventory = KDValue::List{item("qzmk_coinpack2"), item("unlock"), KDValue(5), KDValue::Record{{"itemId", 9}}};
    detailsArrive(KDValue::List{item("qzmk_coinpack1", "$0.99"), item("qzmk_coinpack2", 1.99), KDValue("junk"),
                                item("unlock", "$5")});
    EXPECT_EQ(DARavevEDI::getProductPriceString("qzmk_coinpack1"), "$0.99");
    EXPECT_EQ(DARavevEDI::getProductPriceString("qzmk_coinpack2"), "1.99");
    EXPECT_EQ(DARavevEDI::getProductPriceString("unlock"), "$5");
    // The owned consumable is credited before it is consumed at the container; the unlock stays owned.
    EXPECT_EQ(credited, (std::vector<Answer>{{true, "qzmk_coinpack2", "1.99"}}));
    ASSERT_EQ(container.count("consumeItem"), 1);
    EXPECT_EQ(container.callsOf("consumeItem")[0].args[0], KDValue("qzmk_coinpack2"));
    EXPECT_TRUE(hasLine("Product is NOT an auto consume item: unlock"));
    // The inventory is read again at the container's inventory success; the pack being consumed is not
    // credited twice.
    callBack(inventoryListener[0]);
    EXPECT_EQ(credited.size(), 1u);
    EXPECT_EQ(container.count("consumeItem"), 1);
    callBack(inventoryListener[1], {"billing unavailable"});
    EXPECT_TRUE(hasLine("onBRQInventoryFail: billing unavailable"));
    // Details of another kind than a list count none.
    detailsArrive(KDValue("nonsense"));
    EXPECT_EQ(containerLog().back(), "onBRQDetailsLoaded: 0");
}

TEST_F(ContainerTest, APurchaseAnswersOnceAndAConsumableIsConsumed) {
    start();
    ready();
    std::vector<Answer> answers;
    auto record = [&](bool ok, const std::string& id, const std::string& price) { answers.push_back({ok, id, price}); };
    DARavevEDI::purchaseProduct("qzmk_coinpack1", record);
    auto call = container.callsOf("purchaseItem")[0].args;
    EXPECT_EQ(call[0], KDValue("qzmk_coinpack1"));
    callBack(call[1], {"qzmk_coinpack1"});
    callBack(call[1], {"qzmk_coinpack1"}); // a container that answers twice
    callBack(call[2], {"cancelled"});
    EXPECT_EQ(answers, (std::vector<Answer>{{true, "qzmk_coinpack1", "0"}}));
    EXPECT_EQ(container.count("consumeItem"), 1);
    EXPECT_FALSE(DARavevEDI::isProductPurchased("qzmk_coinpack1"));
    // A failure names the pack of its own request.
    DARavevEDI::purchaseProduct("unlock", record);
    DARavevEDI::purchaseProduct("qzmk_coinpack2", record);
    callBack(container.callsOf("purchaseItem")[1].args[2], {KDValue(42)});
    EXPECT_EQ(answers.back(), (Answer{false, "unlock", "0"}));
    // A success whose id is no text stands for the pack asked for; a non-consumable stays owned.
    DARavevEDI::purchaseProduct("unlock", record);
    callBack(container.callsOf("purchaseItem")[3].args[1], {KDValue()});
    EXPECT_EQ(answers.back(), (Answer{true, "unlock", "0"}));
    EXPECT_EQ(container.count("consumeItem"), 1);
}
