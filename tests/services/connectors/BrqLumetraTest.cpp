// The publisher's layer: forwarders, the second context and its callbacks.
#include "services/connectors/BrqLumetra.h"
#include "services/connectors/BrqLumetraPlus.h"
#include "tests/support/FakeNativeExtension.h"

#include <gtest/gtest.h>

using platform::NativeArgs;
using platform::NativeValue;
using test_support::FakeNativeExtension;
using test_support::runFrames;

// Contexts are numbered in the order they are created, so the connector's call must come first to
// get 0 and the publisher's own context 1. The expected arguments also pin the defaults filled in
// for omitted parameters: "BOTTOM" for the position, and "DEFAULT", 0, 0, 468, 60 for the
// rectangle.
TEST(BrqLumetra, CallsReachTheRightContextWithTheirArguments) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    BrqLumetra::showBannerAdWithPosition("LEVEL_COMPLETED"); // first context, through the connector
    BrqLumetra::showBannerAdWithRect();                      // the publisher's own context
    BrqLumetraPlus::logMessage("DARavevEDI", "hello");
    auto calls = fake.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].context, 0);
    EXPECT_EQ(calls[0].args, (NativeArgs{std::string("LEVEL_COMPLETED"), std::string("BOTTOM")}));
    EXPECT_EQ(calls[1].context, 1);
    EXPECT_EQ(calls[1].args, (NativeArgs{std::string("DEFAULT"), 0, 0, 468, 60}));
    EXPECT_EQ(calls[2].name, "logMessage");
    EXPECT_EQ(calls[2].args, (NativeArgs{std::string("DARavevEDI"), std::string("hello")}));
    EXPECT_THROW(BrqLumetra(), std::logic_error);
}

TEST(BrqLumetra, OwnContextCallbacks) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    int completed = 0;
    std::vector<nlohmann::json> configs;
    BrqLumetra::setInterstitialCallback([&] { ++completed; });
    BrqLumetra::setAppConfigCallback([&](const nlohmann::json& c) { configs.push_back(c); });
    // Read after the callbacks are set, because setting them brings the own context into being;
    // the newest context has the highest index.
    int own = fake.contexts() - 1;
    fake.emit("onInterstitialCompleted", "", own);
    fake.emit("onInterstitialCompleted", "", own);
    // Text that does not parse is dropped without reaching the callback, while "{}" arrives as an
    // empty object, so one config is expected from two events.
    fake.emit("onAppConfigReceived", "not json", own);
    fake.emit("onAppConfigReceived", "{}", own);
    fake.emit("onRewardDeclined", "", own); // a first-context code on the own context: ignored
    runFrames();
    // The callback stays registered after it fires: two events give two calls, though the events
    // were requested from the component once.
    EXPECT_EQ(completed, 2);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_TRUE(configs[0].is_object() && configs[0].empty());
    EXPECT_EQ(fake.count("requestInterstitialEvents"), 1);
    EXPECT_EQ(fake.count("requestAppConfig"), 1);
}

// No fake extension is set up here, so no context can be had: getters fall back to no name and 0,
// and logging does nothing.
TEST(BrqLumetra, WithoutTheComponent) {
    EXPECT_EQ(BrqLumetraPlus::getAppVersionName(), std::nullopt);
    EXPECT_EQ(BrqLumetraPlus::getAppVersionCode(), 0);
    BrqLumetraPlus::logMessage("DARavevEDI", "nobody hears this");
    EXPECT_EQ(BrqLumetra::getContext(), nullptr);
}

TEST(BrqLumetra, VersionNameFromTheComponent) {
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    fake.answer("getAppVersionName", NativeValue{std::string("2.1.0")});
    // The code is given as text, not as a number; it is not converted, so the getter answers its
    // fallback 0.
    fake.answer("getAppVersionCode", NativeValue{std::string("7")});
    EXPECT_EQ(BrqLumetraPlus::getAppVersionName(), "2.1.0");
    EXPECT_EQ(BrqLumetraPlus::getAppVersionCode(), 0);
}
