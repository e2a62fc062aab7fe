// Native-extension contexts: absent components, calls by name, statuses on a later frame only.
#include "platform/native/NativeExtension.h"
#include "platform/runtime/Services.h"
#include "tests/support/FakeNativeExtension.h"

#include <gtest/gtest.h>

using platform::NativeExtensionContext;
using platform::NativeValue;
using test_support::FakeNativeExtension;

// A component can be found only while its fake lives: the same name gives a context inside the
// block and null after it.
TEST(NativeExtension, MissingComponentGivesNoContext) {
    EXPECT_EQ(NativeExtensionContext::create("co.example.none"), nullptr);
    {
        FakeNativeExtension fake("co.example.gone");
        EXPECT_NE(NativeExtensionContext::create("co.example.gone"), nullptr);
    }
    EXPECT_EQ(NativeExtensionContext::create("co.example.gone"), nullptr);
}

TEST(NativeExtension, CallsByNameWithArgumentsAndOneAnswer) {
    FakeNativeExtension fake("co.example.ext");
    // Arguments are read by position, and std::get throws if the stored type differs, so the
    // caller passes std::int32_t explicitly.
    fake.answer("sum", [](const platform::NativeArgs& a) {
        return NativeValue{std::get<std::int32_t>(a[0]) + std::get<std::int32_t>(a[1])};
    });
    fake.missing("nothere");
    fake.throwOn("broken", "boom");
    auto ctx = NativeExtensionContext::create("co.example.ext");
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(ctx->call("sum", {std::int32_t{2}, std::int32_t{3}})), 5);
    // A name with no script answers with an empty value, unlike one marked missing, which throws.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ctx->call("unscripted")));
    EXPECT_THROW(ctx->call("nothere"), platform::NativeFunctionMissing);
    EXPECT_THROW(ctx->call("broken"), std::runtime_error);
    // Calls that threw are recorded as well, in call order, which makes four.
    ASSERT_EQ(fake.calls().size(), 4u);
    EXPECT_EQ(fake.names(), (std::vector<std::string>{"sum", "unscripted", "nothere", "broken"}));
}

TEST(NativeExtension, StatusesArriveOnTheNextFrameNeverInsideTheCall) {
    platform::resetServices();
    FakeNativeExtension fake("co.example.ext");
    fake.statusAfter("ask", "onAnswer", "7");
    auto ctx = NativeExtensionContext::create("co.example.ext");
    std::vector<std::string> seen;
    ctx->setStatusListener([&](const platform::NativeStatus& s) { seen.push_back(s.code + ":" + s.level); });
    ctx->call("ask");
    // The status is already raised by the call but waits; the listener first hears it during
    // runFrame.
    EXPECT_TRUE(seen.empty());
    platform::runFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"onAnswer:7"});
}

TEST(NativeExtension, StatusesOfAClosedOrDroppedContextAreDropped) {
    platform::resetServices();
    FakeNativeExtension fake("co.example.ext");
    int heard = 0;
    auto a = NativeExtensionContext::create("co.example.ext");
    auto b = NativeExtensionContext::create("co.example.ext");
    a->setStatusListener([&](const platform::NativeStatus&) { ++heard; });
    // Adding 10 instead of 1 keeps the listeners apart: a total of 1 means a heard, 10 means b, 11
    // both.
    b->setStatusListener([&](const platform::NativeStatus&) { heard += 10; });
    // Both statuses are emitted while the contexts live, and the frame that could deliver them
    // runs only after one is disposed and the other destroyed.
    fake.emit("x", "", 0);
    fake.emit("x", "", 1);
    a->dispose();
    b.reset();
    platform::runFrame();
    EXPECT_EQ(heard, 0);
    // A disposed context that is still held can be called; it answers with an empty value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a->call("anything")));
}

TEST(NativeExtension, AnswersReadAsTheExpectedType) {
    // The typed readers do not convert: the text "true" is not a true bool, 2.5 gives 0 rather
    // than 2, and a number read as text gives null. Only nativeToString turns other types into
    // text.
    EXPECT_FALSE(platform::nativeBool(NativeValue{std::string("true")}));
    EXPECT_TRUE(platform::nativeBool(NativeValue{true}));
    EXPECT_EQ(platform::nativeInt(NativeValue{2.5}), 0);
    EXPECT_EQ(platform::nativeText(NativeValue{std::int32_t{1}}), nullptr);
    EXPECT_EQ(platform::nativeToString(NativeValue{}), "null");
    EXPECT_EQ(platform::nativeToString(NativeValue{0.5}), "0.5");
}
