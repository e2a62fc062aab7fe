// The ads connector and its store half over the fake component: call names and arguments, single-slot
// answers, defaults without the component.
#include "services/connectors/Lumetra.h"
#include "platform/runtime/DebugLog.h"
#include "tests/support/FakeNativeExtension.h"

#include <gtest/gtest.h>

using platform::NativeValue;
using test_support::FakeNativeExtension;
using test_support::runFrames;

namespace {

// The list is a function-local static, so the observer and the assertions of several tests share
// it. Nothing empties it between tests, so look for a given line in it rather than compare the
// whole list.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The observer gets a view of the line, and emplace_back copies the text into the list so that it
// can be read after the call has returned. A test that calls this passes nullptr to
// setDebugLogObserver at its end.
void watchLog() {
    platform::setDebugLogObserver([](std::string_view l) { logLines().emplace_back(l); });
}

} // namespace

TEST(Lumetra, CoinRewardLevelsAreReadAsWholeNumbers) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    // The level arrives as text and is cut toward zero, so "7.9" gives 7 and "-3.5" gives -3;
    // empty or non-numeric text gives 0. Values beyond 32 bits wrap instead of being clamped:
    // 4294967297 is 2^32 + 1 and gives 1, and 3e9 - 4294967296 gives -1294967296.
    struct Case {
        const char* level;
        std::int32_t amount;
    } cases[] = {{"25", 25}, {"", 0},           {"7.9", 7},           {"-3.5", -3},
                 {"abc", 0}, {"4294967297", 1}, {"3e9", -1294967296}, {"-3e9", 1294967296}};
    for (const auto& c : cases) {
        std::string type;
        // No case expects -99, so a callback that never ran can't pass for a reward of 0.
        std::int32_t amount = -99;
        // The callback writes to this round's locals by reference, so its answer has to be
        // delivered before the round ends.
        Lumetra::showRewardedAd([&](const std::string& t, std::int32_t a) { type = t, amount = a; }, {}, {});
        fake.emit("onCoinsRewardGranted", c.level);
        runFrames();
        EXPECT_EQ(type, "COINS") << c.level;
        EXPECT_EQ(amount, c.amount) << c.level;
    }
}

TEST(Lumetra, OnlyTheFirstRewardOutcomeReachesTheLatestRequest) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    std::vector<std::string> heard;
    // The second request replaces this callback before any answer arrives, so "first granted" must
    // not be heard.
    Lumetra::showRewardedAd([&](const std::string&, std::int32_t) { heard.push_back("first granted"); }, {}, {});
    Lumetra::showRewardedAd([&](const std::string& t, std::int32_t a) { heard.push_back(t + std::to_string(a)); },
                            [&] { heard.push_back("declined"); }, [&] { heard.push_back("unavailable"); },
                            Lumetra::REWARDED_PLACEMENT_HELPER);
    // An item reward reports the amount 0 whatever level came with it: "5" goes in and "ITEM0" is
    // heard. That outcome uses up the request, so the decline after it finds no callback.
    fake.emit("onItemRewardGranted", "5");
    fake.emit("onRewardDeclined");
    runFrames();
    EXPECT_EQ(heard, std::vector<std::string>{"ITEM0"});
    // Both requests still reach the component; only the callbacks are limited to one set. The
    // request made without a placement sends "NEUTRAL".
    auto shows = fake.callsOf("showRewardedAd");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(shows[1].args[0]), "HELPER");
    EXPECT_EQ(std::get<std::string>(shows[0].args[0]), "NEUTRAL");
}

TEST(Lumetra, ARequestMadeInsideAnAnswerKeepsItsOwnCallbacks) {
    // A scene that asks for the next video (or the next purchase) from inside an answer still hears its own
    // answer; the answer that ran is not delivered twice.
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    // The slot has to be emptied before its callback runs. Emptied afterwards, it would lose the
    // request made inside the callback, and later would stay 0.
    int first = 0, later = 0;
    Lumetra::showRewardedAd({},
                            [&] {
                                ++first;
                                Lumetra::showRewardedAd({}, [&] { ++later; }, {});
                            },
                            {});
    fake.emit("onRewardDeclined");
    runFrames();
    fake.emit("onRewardDeclined");
    runFrames();
    // The second decline used up the inner request, so this third one must change neither counter.
    fake.emit("onRewardDeclined");
    runFrames();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 1);

    // The purchase slot keeps the same rule: the first success runs the callback for "a", which
    // stores the one for "b", and the second success reaches only "b".
    int bought = 0, boughtAgain = 0;
    Lumetra::purchases().attemptPurchase("a",
                                         [&] {
                                             ++bought;
                                             Lumetra::purchases().attemptPurchase("b", [&] { ++boughtAgain; }, {});
                                         },
                                         {});
    fake.emit("onPurchaseSuccess");
    runFrames();
    fake.emit("onPurchaseSuccess");
    runFrames();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(boughtAgain, 1);
}

TEST(Lumetra, ConsentAndDialogSlotsStayUntilReplaced) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    int required = 0, notRequired = 0, dialog = 0;
    Lumetra::requiresDataConsentOptIn([&] { ++required; }, [&] { ++notRequired; });
    // These callbacks are not used up by an answer, unlike those of a reward: two emits of the
    // same code count twice, and the other callback of the pair still answers afterwards.
    fake.emit("onServiceOptInRequired");
    fake.emit("onServiceOptInRequired");
    fake.emit("onServiceOptInNotRequired");
    Lumetra::showServiceOptInDialogs(std::nullopt, [&] { ++dialog; });
    fake.emit("onDialogComplete");
    runFrames();
    Lumetra::showServiceOptInDialogs(); // no function: the earlier one is dropped
    fake.emit("onDialogComplete");
    runFrames();
    EXPECT_EQ(required, 2);
    EXPECT_EQ(notRequired, 1);
    EXPECT_EQ(dialog, 1);
    // Three answers came back, but the request itself went to the component once and without
    // arguments.
    EXPECT_EQ(fake.count("requiresDataConsentOptIn"), 1);
    EXPECT_TRUE(fake.callsOf("requiresDataConsentOptIn")[0].args.empty());
}

TEST(Lumetra, NativeArgumentsAndCallLog) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    watchLog();
    Lumetra::showBannerAdWithPosition("TOP");
    Lumetra::logEvent("Level_Failed");
    // An empty list sends no argument at all, whereas two names travel as one comma-joined text,
    // "ads,analytics".
    Lumetra::serviceTermsOptIn(std::vector<std::string>{});
    Lumetra::serviceTermsOptIn(std::vector<std::string>{"ads", "analytics"});
    nlohmann::json extra = {{"k", "v"}};
    Lumetra::logPurchaseEvent("p1", "USD", 0.99);
    // The extra data is passed by pointer and sent as compact JSON text. Left out, as in the call
    // before, it becomes an empty object, "{}".
    Lumetra::logPurchaseEvent("p1", "USD", 0.99, &extra);
    // A null here is sent as the JSON text "null", not as "{}" as for a purchase without extra
    // data.
    Lumetra::logEventWithParameters("e", nullptr);

    auto banner = fake.callsOf("showBannerAdWithPosition")[0].args;
    // The native call takes the placement first and the position second, while the log line
    // checked below names the position first. The placement not given becomes "DEFAULT".
    EXPECT_EQ(banner, (platform::NativeArgs{std::string("DEFAULT"), std::string("TOP")}));
    auto ev = fake.callsOf("logEvent")[0].args;
    // Parameters not given still hold their places as empty values, so the component gets three
    // arguments for one event name.
    EXPECT_EQ(ev, (platform::NativeArgs{std::string("Level_Failed"), std::monostate{}, std::monostate{}}));
    auto optIns = fake.callsOf("serviceTermsOptIn");
    EXPECT_TRUE(optIns[0].args.empty());
    EXPECT_EQ(optIns[1].args, (platform::NativeArgs{std::string("ads,analytics")}));
    auto buys = fake.callsOf("logPurchaseEvent");
    EXPECT_EQ(std::get<std::string>(buys[0].args[3]), "{}");
    EXPECT_EQ(std::get<std::string>(buys[1].args[3]), R"({"k":"v"})");
    EXPECT_EQ(std::get<std::string>(fake.callsOf("logEventWithParameters")[0].args[1]), "null");

    // The match is on the whole line, so the wording, the argument names and the spacing of the
    // call log are all fixed by this test.
    auto has = [](const std::string& line) {
        return std::find(logLines().begin(), logLines().end(), line) != logLines().end();
    };
    EXPECT_TRUE(has("[Lumetra] Received call to method logEvent(eventType = Level_Failed, (param) null = null)"));
    EXPECT_TRUE(has("[Lumetra] Received call to method showBannerAdWithPosition(position = TOP, placement = DEFAULT)"));
    EXPECT_TRUE(has("[Lumetra] Received call to method serviceTermsOptIn()"));
    EXPECT_TRUE(has("[Lumetra] Received call to method serviceTermsOptIn(sdks = ads,analytics)"));
    platform::setDebugLogObserver(nullptr);
}

// No fake is created here, so no component stands behind the identifier. Queries must answer
// false, 0 or the caller's own default text, and requests must return without throwing.
TEST(Lumetra, WithoutTheComponentEverythingAnswersItsDefault) {
    watchLog();
    int called = 0;
    EXPECT_FALSE(Lumetra::isRewardedAdReady(Lumetra::REWARDED_PLACEMENT_HELPER));
    EXPECT_FALSE(Lumetra::isInterstitialReady());
    EXPECT_FALSE(Lumetra::isLumetrad());
    Lumetra::requiresDataConsentOptIn([&] { ++called; }, [&] { ++called; });
    Lumetra::showRewardedAd([&](const std::string&, std::int32_t) { ++called; }, {}, {});
    EXPECT_FALSE(Lumetra::purchases().isSupported());
    EXPECT_FALSE(Lumetra::purchases().isItemOwned("x"));
    EXPECT_EQ(Lumetra::purchases().getDisplayPrice("x", "Price Not Found"), "Price Not Found");
    EXPECT_EQ(Lumetra::purchases().getOwnedItemCount("x"), 0);
    // The frames give a wrongly queued answer the chance to arrive before the counter is checked.
    runFrames(3);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(logLines().empty()); // the call log is written all the same
    platform::setDebugLogObserver(nullptr);
}

TEST(Lumetra, AMissingFunctionAnswersTheDefaultAndOtherFailuresPassOn) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    // Three cases are told apart: a function the component lacks gives the default, an answer of
    // the wrong type also gives the default, and an error thrown by the function itself reaches
    // the caller.
    fake.missing("isRewardedAdReady");
    fake.throwOn("showInterstitialAd", "ad network down");
    fake.answer("isInterstitialReady", NativeValue{std::string("yes")});
    EXPECT_FALSE(Lumetra::isRewardedAdReady());
    EXPECT_FALSE(Lumetra::isInterstitialReady()); // not a Boolean
    EXPECT_THROW(Lumetra::showInterstitialAd(), std::runtime_error);
}

TEST(LumetraInAppPurchases, OnePendingRequestOfEachKind) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    std::vector<std::string> heard;
    auto& p = Lumetra::purchases();
    // The purchase of "b" replaces both callbacks of "a", so neither "a ok" nor "a failed" may be
    // heard.
    p.attemptPurchase(
        "a", [&] { heard.push_back("a ok"); }, [&] { heard.push_back("a failed"); });
    p.attemptPurchase(
        "b", [&] { heard.push_back("b ok"); }, [&] { heard.push_back("b failed"); });
    // Consuming has its own pair of callbacks, so it neither replaces the pending purchase nor is
    // ended by a purchase answer.
    p.consume(
        "c", [&] { heard.push_back("c consumed"); }, [&] { heard.push_back("c not consumed"); });
    fake.emit("onPurchaseSuccess");
    fake.emit("onPurchaseSuccess");   // dropped: nothing pending
    fake.emit("onAppConfigReceived"); // not a store code: ignored
    runFrames();
    EXPECT_EQ(heard, std::vector<std::string>{"b ok"});
    fake.emit("onPurchaseFailed"); // nothing pending: the consume pair stays
    fake.emit("onConsumeFailed");
    runFrames();
    EXPECT_EQ(heard, (std::vector<std::string>{"b ok", "c not consumed"}));
    EXPECT_EQ(fake.callsOf("consumePurchase")[0].args, platform::NativeArgs{std::string("c")});
}

TEST(LumetraInAppPurchases, DisplayTextsPassTheDefaultAndReadOnlyTexts) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    fake.answer("getPurchaseDisplayPrice", NativeValue{std::string("$0.99")});
    // A number is not taken as a title and gives no value, not the default. The default comes back
    // for the description, whose function is missing.
    fake.answer("getPurchaseDisplayTitle", NativeValue{std::int32_t{3}});
    fake.missing("getPurchaseDisplayDescription");
    auto& p = Lumetra::purchases();
    EXPECT_EQ(p.getDisplayPrice("x", "Price Not Found"), "$0.99");
    EXPECT_EQ(p.getDisplayTitle("x", "Title Not Found"), std::nullopt);
    EXPECT_EQ(p.getDisplayDescription("x", "Desc Not Found"), "Desc Not Found");
    // The default text also goes to the component as the second argument.
    EXPECT_EQ(fake.callsOf("getPurchaseDisplayPrice")[0].args,
              (platform::NativeArgs{std::string("x"), std::string("Price Not Found")}));
}
