// The older connector: one native call per operation with its arguments in order and typed, its queries'
// readings of the component's answers, and the re-dispatch of every status.
#include "services/connectors/Tallix.h"
#include "tests/support/FakeNativeExtension.h"

#include <gtest/gtest.h>

#include <functional>

using platform::NativeArgs;
using platform::NativeValue;
using test_support::FakeNativeExtension;
using test_support::runFrames;

namespace {

// Makes the text value explicitly, because a bare literal is a pointer and could also convert to a
// bool.
NativeValue t(const char* s) {
    return std::string(s);
}

// One row of the table: name is the native function expected and also the label of a failure, run
// makes the call, and args must match in order and in type, so the whole number 12 and the real
// 12.0 would not be equal.
struct CallCase {
    const char* name;
    std::function<void(Tallix&)> run;
    NativeArgs args;
};

} // namespace

TEST(Tallix, InitializeComesFirstAndEachOperationReachesItsNativeCall) {
    FakeNativeExtension fake(Tallix::EXTENSION_ID);
    Tallix& x = Tallix::getInstance();
    // The fake is set up before the instance is asked for, so that initialize has a component to
    // reach. It must be the only call so far.
    EXPECT_EQ(fake.names(), std::vector<std::string>{"initialize"});
    const CallCase cases[] = {
        {"showInterstitialAd", [](Tallix& a) { a.showInterstitialAd(); }, {}},
        {"setNeutralAdsVars", [](Tallix& a) { a.setNeutralAdsVars("net", "{}"); }, {t("net"), t("{}")}},
        {"loadHelperAd",
         [](Tallix& a) { a.loadHelperAd("c", "e", "r", "b", true); },
         {t("c"), t("e"), t("r"), t("b"), true}},
        {"loadNeutralAd", [](Tallix& a) { a.loadNeutralAd("c", "b", false); }, {t("c"), t("b"), false}},
        {"showNeutralAd", [](Tallix& a) { a.showNeutralAd(std::nullopt, "f"); }, {NativeValue{}, t("f")}},
        {"filterHelperAds", [](Tallix& a) { a.filterHelperAds("f", "k1,k2"); }, {t("f"), t("k1,k2")}},
        {"reportPurchase", [](Tallix& a) { a.reportPurchase("pack", 0.99); }, {t("pack"), 0.99}},
        {"suspendAdsForHours", [](Tallix& a) { a.suspendAdsForHours(12); }, {12}},
        {"enableLocalNotificationWithDelay",
         [](Tallix& a) { a.enableLocalNotificationWithDelay("T", "M", 60); },
         {t("T"), t("M"), 60}},
        {"reportGameEventWithValue",
         [](Tallix& a) { a.reportGameEventWithValue("Level Failed", "3", 0); },
         {t("Level Failed"), t("3"), 0}},
        {"completeMultiplayerGame", [](Tallix& a) { a.completeMultiplayerGame(-4); }, {-4}},
        {"setNeutralAdsAutoMode", [](Tallix& a) { a.setNeutralAdsAutoMode("c", "b", true); }, {t("c"), t("b"), true}},
        {"showAdOverlay",
         [](Tallix& a) { a.showAdOverlay(1.5, 2.5, 3.5, 4.5, 300, true); },
         {1.5, 2.5, 3.5, 4.5, 300, true}},
        {"hideAdOverlay", [](Tallix& a) { a.hideAdOverlay(250); }, {250}},
        {"showSpecialOffer", [](Tallix& a) { a.showSpecialOffer("gold"); }, {t("gold")}},
        {"executeCommand", [](Tallix& a) { a.executeCommand("cmd", "p"); }, {t("cmd"), t("p")}},
        {"getHelperAdNetworkTags", [](Tallix& a) { (void)a.getHelperAdNetworkTags("f"); }, {t("f")}},
    };
    for (const auto& c : cases) {
        // Clearing drops the initialize call and the previous row's call, so that index 0 below
        // belongs to this row.
        fake.clearCalls();
        c.run(x);
        // A fatal check, since the next line reads the first call and must not run on an empty
        // list. Comparing the whole list also catches an operation that makes a second native
        // call.
        ASSERT_EQ(fake.names(), std::vector<std::string>{c.name});
        EXPECT_EQ(fake.calls()[0].args, c.args) << c.name;
    }
}

TEST(Tallix, QueriesReadTheAnswersTheirOwnWay) {
    FakeNativeExtension fake(Tallix::EXTENSION_ID);
    Tallix& x = Tallix::getInstance();
    // A Boolean query takes the truth of any answer.
    const std::pair<NativeValue, bool> truths[] = {
        {true, true},   {false, false},         {1, true}, {0, false}, {0.5, true}, {0.0, false}, {t("yes"), true},
        {t(""), false}, {NativeValue{}, false},
    };
    // Any number other than zero is true, 0.5 included, and so is any text that isn't empty. Zero,
    // empty text and no answer are false.
    for (const auto& [answer, expected] : truths) {
        fake.answer("isOfferwallReady", answer);
        EXPECT_EQ(x.isOfferwallReady(), expected) << platform::nativeToString(answer);
    }
    // The network queries answer the text form, none only when nothing came back.
    fake.answer("getSuccessAdNetworkType", NativeValue{7});
    // The number 7 is turned into the text "7" here, whereas getMarket below gives no value for a
    // number.
    EXPECT_EQ(x.getSuccessAdNetworkType(std::nullopt), "7");
    EXPECT_EQ(x.getNeutralAdNetworkName("f"), std::nullopt);
    // Market and version name only as texts, the version code only as an integer.
    fake.answer("getMarket", NativeValue{3});
    fake.answer("getAppVersionName", t("2.0"));
    // The version code is not parsed from text: "12" reads as 0, the same result as no answer.
    fake.answer("getAppVersionCode", t("12"));
    EXPECT_EQ(x.getMarket(), std::nullopt);
    EXPECT_EQ(x.getAppVersionName(), "2.0");
    EXPECT_EQ(x.getAppVersionCode(), 0);
    // A refused call reaches the caller.
    fake.missing("showNewsletter");
    EXPECT_THROW(x.showNewsletter(), platform::NativeFunctionMissing);
}

TEST(Tallix, StatusesAreRedispatchedOnceATargetIsSet) {
    FakeNativeExtension fake(Tallix::EXTENSION_ID);
    Tallix& x = Tallix::getInstance();
    fake.emit("onHelperRewardGranted", "1"); // no target yet: lost
    runFrames();
    auto target = std::make_shared<TallixEventDispatcher>();
    std::vector<std::string> heard;
    // The status code itself serves as the event type, so a code such as "someNewCode" reaches its
    // listener unchanged.
    for (const char* type : {"onHelperRewardGranted", "someNewCode", "onVirtualCurrencyGranted"}) {
        target->addEventListener(type, [&](platform::Event& ev) {
            auto& e = static_cast<TallixEvent&>(ev);
            // The "!" would show an event that bubbles or can be cancelled. None is expected
            // below, so both flags must be off.
            heard.push_back(e.type() + "=" + e.param + (e.bubbles() || e.cancelable ? "!" : ""));
        });
    }
    // Setting the target does not replay the earlier status: the first entry heard carries "5",
    // not "1".
    x.setEventDispatcher(target);
    fake.emit("onHelperRewardGranted", "5");
    fake.emit("someNewCode", "x");
    // The constant must equal the code "onVirtualCurrencyGranted", the name the listener was added
    // under. An empty parameter is still dispatched.
    fake.emit(TallixEvent::TALLIX_VIRTUAL_CURRENCY_GRANTED, "");
    runFrames();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"onHelperRewardGranted=5", "someNewCode=x", "onVirtualCurrencyGranted="}));
    // A later dispatcher takes the place of the first.
    auto second = std::make_shared<TallixEventDispatcher>();
    int secondHeard = 0;
    second->addEventListener("someNewCode", [&](platform::Event&) { ++secondHeard; });
    x.setEventDispatcher(second);
    fake.emit("someNewCode", "y");
    runFrames();
    EXPECT_EQ(secondHeard, 1);
    // The count stays at 3 although the first dispatcher also listens for "someNewCode", so the
    // second replaced it and was not added beside it.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(Tallix, WithoutTheComponent) {
    // No fake is registered in this test, so the queries have to fall back to no value, 0 or
    // false.
    Tallix& x = Tallix::getInstance();
    EXPECT_EQ(x.getMarket(), std::nullopt);
    EXPECT_EQ(x.getAppVersionName(), std::nullopt);
    EXPECT_EQ(x.getAppVersionCode(), 0);
    EXPECT_FALSE(x.isAdBannerReady());
    EXPECT_FALSE(x.doesHelperAdProvideGUI("f"));
    EXPECT_EQ(x.getSuccessAdNetworkName("f"), std::nullopt);
    // Operations without a result must do nothing here; an exception would fail the test.
    x.showMoreGames();
    x.showAdOverlay(0, 0, 1, 1, 10, false);
    // The class allows one instance, the one from getInstance(), so constructing another directly
    // throws.
    EXPECT_THROW(Tallix(), std::logic_error);
}
