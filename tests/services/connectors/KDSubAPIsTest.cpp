// The container bridge's sub-objects: each member one function call with its arguments in order, and
// what each gives without a container.
#include "services/connectors/KDGameAPI.h"
#include "tests/support/FakeContainer.h"

#include <gtest/gtest.h>

using test_support::FakeContainer;

// coins, inApp and insights can be used before create(), while gamedata and config are null
// pointers until create() makes them. Code that reaches for those two must therefore run after it.
TEST(KDSubAPIs, TheyExistAsTheBridgeSaysAndAnswerNothingWithoutAContainer) {
    EXPECT_EQ(KDGameAPI::gamedata, nullptr);
    EXPECT_EQ(KDGameAPI::config, nullptr);
    EXPECT_FALSE(KDGameAPI::coins.loggedIn());
    EXPECT_EQ(KDGameAPI::coins.username(), std::nullopt);
    EXPECT_TRUE(KDGameAPI::inApp.getInventory().isNone());
    EXPECT_FALSE(KDGameAPI::inApp.isBillingServiceRunning());
    EXPECT_FALSE(KDGameAPI::insights.isABLoaded("p"));
    // The default answers when the container gives no variable.
    EXPECT_EQ(KDGameAPI::insights.getABVariable("p", "v", "dflt"), "dflt");
    KDGameAPI::create(platform::NativeStage::instance(), "pkg");
    ASSERT_NE(KDGameAPI::config, nullptr);
    EXPECT_FALSE(KDGameAPI::config->showQuitButtons);
    EXPECT_FALSE(KDGameAPI::config->showMoreGamesButtons);
    EXPECT_FALSE(KDGameAPI::config->showLeaderboardButtons);
    ASSERT_NE(KDGameAPI::gamedata, nullptr);
}

TEST(KDSubAPIs, EachMemberCallsItsFunction) {
    FakeContainer container;
    // Answers without a value make these functions exist in the container and return none, so the
    // calls below have something to reach.
    for (const char* name :
         {"coinsGrant", "gamedataLogStat", "loadItemDetails", "purchaseItem", "insightsEvent", "coinsInit"}) {
        container.answer(name);
    }
    container.answer("getInventory", KDValue::List{KDValue::Record{{"itemId", "a"}}});
    container.answer("insightsGetABVariable", "blue");
    container.answer("coinsGetUsername", "pat");
    int granted = 0;
    // Called before create(): the coins calls need the container's function, not a bridge
    // instance.
    KDGameAPI::coins.grantCurrency("gold", 5, "win", "level", [&](const KDValue::List&) {
        ++granted;
        return KDValue();
    });
    KDGameAPI::coins.init("app", 9);
    KDGameAPI::create(platform::NativeStage::instance(), "pkg");
    KDGameAPI::gamedata->logStat(3);
    KDGameAPI::inApp.loadItemDetails({"a", "b"}, nullptr, nullptr);
    KDGameAPI::inApp.purchaseItem("a", nullptr, nullptr);
    KDGameAPI::insights.recordEvent("start");

    auto grant = container.callsOf("coinsGrant")[0].args;
    // Six arguments go out though five were passed: the four plain values, the callback in slot 4,
    // and none in slot 5 for the callback left out.
    ASSERT_EQ(grant.size(), 6u);
    EXPECT_EQ(KDValue::List(grant.begin(), grant.begin() + 4), (KDValue::List{"gold", 5, "win", "level"}));
    // Runs the function as the container would, showing that the value passed across still leads
    // to the caller's lambda.
    test_support::callBack(grant[4]);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(grant[5].isNone());
    EXPECT_EQ(container.callsOf("coinsInit")[0].args, (KDValue::List{"app", 9}));
    // Omitted parameters are still sent, as an empty text and two nones, so the argument count
    // stays fixed at four.
    EXPECT_EQ(container.callsOf("gamedataLogStat")[0].args, (KDValue::List{3, "", KDValue(), KDValue()}));
    // The item ids travel as one list in the first argument, not spread over several.
    EXPECT_EQ(container.callsOf("loadItemDetails")[0].args[0], (KDValue::List{"a", "b"}));
    EXPECT_EQ(container.callsOf("purchaseItem")[0].args[0], KDValue("a"));
    EXPECT_EQ(container.callsOf("insightsEvent")[0].args, KDValue::List{"start"});
    EXPECT_EQ(KDGameAPI::inApp.getInventory().asList()->size(), 1u);
    EXPECT_EQ(KDGameAPI::insights.getABVariable("p", "colour", "red"), "blue");
    // The caller's default "red" is passed to the container as well, yet the container's own
    // answer "blue" wins.
    EXPECT_EQ(container.callsOf("insightsGetABVariable")[0].args, (KDValue::List{"p", "colour", "red"}));
    EXPECT_EQ(KDGameAPI::coins.username(), "pat");
}
