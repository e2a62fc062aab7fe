// The entry object: the facade's start finishes inside its construction, before the first frame.
#include "platform/display/Sprite.h"
#include "services/connectors/Lumetra.h"
#include "src/zelMainStub.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"

TEST_F(FacadeTest, TheEntryObjectIsReadyBeforeTheFirstFrame) {
    {
        // Construction alone must finish the start: the checks below run with no frame pumped.
        // They stay in the inner block because thisPtr is compared with this object's address.
        zelMainStub app([] { return std::make_shared<platform::Sprite>(); });
        EXPECT_TRUE(zelMainStub::bReady);
        EXPECT_EQ(zelMainStub::thisPtr, &app);
        // The rfind at position 0 is a prefix test. One matching line, no more, shows that the
        // start ran once.
        EXPECT_EQ(std::count_if(facadeLines.begin(), facadeLines.end(),
                                [](const std::string& l) { return l.rfind("RESOLUTION: ", 0) == 0; }),
                  1);
        EXPECT_EQ(DARavevEDI::context, "brqlumetra");
        EXPECT_EQ(DARavevEDI::getOptions().resolution, "1024x600");
        EXPECT_EQ(DARavevEDI::getAppVersion(), ZENDRAL_VERSION_NAME);
        EXPECT_FALSE(DARavevEDI::getOptions().license_key.has_value()); // never set off Google Play
        expectInOrder({"Market: unknown", "Not on Google Play, removing Google Play license_key.",
                       "Google Play License key does not exists", "Called init_finished"});
    }
    // Registration is keyed by id and outlasts the block above, so it is taken back here to keep
    // it out of later tests.
    platform::unregisterNativeExtension(Lumetra::EXTENSION_ID);
}

TEST_F(FacadeTest, TheEntryConsumesEighteenPacksButNeverTheOutOfCoinsOffer) {
    EXPECT_EQ(zelMainStub::CONSUME_LIST.size(), 18u);
    EXPECT_EQ(std::count(zelMainStub::CONSUME_LIST.begin(), zelMainStub::CONSUME_LIST.end(), "qzmk_coinpack7"), 0);
    // On Google Play with a store, each consume reaches the store in turn and answers its own pack.
    device("Android 12");
    // The fake takes the connector's id before init, so the facade's calls land in it.
    test_support::FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    fake.answer("isPurchasingSupported", true);
    auto opts = zelMainStub::startOptions();
    opts.license_key = "key";
    opts.init_finished = [](const std::string&) {};
    DARavevEDI::init(opts);
    for (std::size_t i = 0; i < zelMainStub::CONSUME_LIST.size(); ++i) {
        // At i = 0 one consume is already out before any frame; a list sent in one go would show
        // 18 here. ASSERT also guards back() on an empty call list.
        ASSERT_EQ(fake.count("consumePurchase"), static_cast<int>(i + 1));
        EXPECT_EQ(std::get<std::string>(fake.callsOf("consumePurchase").back().args[0]), zelMainStub::CONSUME_LIST[i]);
        fake.emit("onConsumeSuccess");
        test_support::runFrames(2); // the answer, then the next consume
    }
    EXPECT_EQ(fake.count("consumePurchase"), 18);
    // The success event names no pack, so these lines show that the facade matched each answer to
    // the pack it had sent.
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), "consumeResult: true : qzmk_diamondpack6"), allLines.end());
    EXPECT_NE(std::find(allLines.begin(), allLines.end(), "consumeResult: true : qzmk_coinpack1"), allLines.end());
}
