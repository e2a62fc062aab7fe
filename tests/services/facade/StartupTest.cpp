// Start-up: the desktop and Android orders, repeated and failed starts, the contexts that can run here.
#include "services/connectors/Lumetra.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"

using test_support::FakeNativeExtension;
using test_support::runFrames;

// The desktop start runs to the end inside init: the label is checked right after init returns,
// with no frames run in between. The test also pins two moments around completion: the activation
// handlers are not yet in place while init_finished runs, and they are once init has returned.
TEST_F(FacadeTest, DesktopStartFinishesInsideInitInTheDesktopOrder) {
    device("Linux SDL 2.26.5");
    auto opts = entryOptions();
    // Starts as true so that the EXPECT_FALSE below also fails when the callback does not run at
    // all.
    bool handlersBeforeFinish = true;
    opts.init_finished = [&](const std::string& label) {
        labels.push_back(label);
        platform::NativeStage::instance().deactivate(); // nobody listens yet
        platform::NativeStage::instance().activate();
        // Either trace would show a handler that was registered too early: a previous game state
        // that has moved off "notset", or the log line that the deactivate handler writes.
        handlersBeforeFinish = DARavevEDI::getPrevGameState() != "notset" || hasLine("Deactivate event received");
    };
    auto answer = DARavevEDI::init(opts);
    EXPECT_TRUE(answer.result);
    // The answer still tells the caller to wait, although here the callback has already run.
    // Callers must therefore be ready for init_finished before init returns.
    EXPECT_EQ(answer.message, "DARavevEDI please wait for completion callback func to be called.");
    EXPECT_EQ(labels, std::vector<std::string>{"1529 - NOT WAITING FOR IAB or IN EU"});
    EXPECT_FALSE(handlersBeforeFinish);

    const std::vector<std::string> order = {"DARavevEDI Version: 1.0.1",
                                            "Context: brqlumetra",
                                            "Stored FPS: 60",
                                            "Stored: noScale : TL",
                                            "DARavevEDI: added to stage, continuing init.",
                                            "initContext: brqlumetra",
                                            "Market: unknown",
                                            "Not on Google Play, removing Google Play license_key.",
                                            "Google Play License key does not exists",
                                            "Called init_finished"};
    expectInOrder(order);
    EXPECT_EQ(DARavevEDI::context, "brqlumetra");
    EXPECT_EQ(DARavevEDI::getMarket(), "unknown");
    EXPECT_FALSE(DARavevEDI::isInAppStoreAvailable());
    EXPECT_EQ(DARavevEDI::getProductPriceString("qzmk_coinpack1"), "Not Found");
    EXPECT_FALSE(DARavevEDI::isOptedIn()); // no native side: consent never answered
    EXPECT_TRUE(DARavevEDI::getErrorString().find("License key does not exists\n") != std::string::npos);
    EXPECT_EQ(platform::NativeStage::instance().frameRate(), 60);

    // The activation handlers are in place after start-up.
    platform::NativeStage::instance().deactivate();
    EXPECT_TRUE(hasLine("Deactivate event received"));
}

// The fake and its answers must be in place before init, because the consent question, the store
// check and the product queries all go out during start-up.
TEST_F(FacadeTest, AndroidOrderWithTheComponent) {
    device("Android 11 (API 30)");
    FakeNativeExtension fake(Lumetra::EXTENSION_ID);
    fake.answer("isPurchasingSupported", true);
    // The price is built from the id, so each price shows which product it was asked for:
    // qzmk_diamondpack6 gives "$qzmk_diamondpack6".
    fake.answer("getPurchaseDisplayPrice",
                [](const platform::NativeArgs& a) { return platform::NativeValue{"$" + std::get<std::string>(a[0])}; });
    fake.answer("isPurchaseItemOwned", false);
    auto opts = entryOptions();
    opts.license_key = "test-license";
    // The count proves that the callback ran; without it, the check inside the lambda would be
    // skipped silently if nobody called it.
    int inventoryReady = 0;
    opts.inventoryReadyCallback = [&] {
        ++inventoryReady;
        EXPECT_TRUE(labels.empty()); // before completion
    };
    DARavevEDI::init(opts);
    EXPECT_EQ(labels, std::vector<std::string>{"1529 - NOT WAITING FOR IAB or IN EU"});
    EXPECT_EQ(inventoryReady, 1);
    EXPECT_EQ(DARavevEDI::getMarket(), "googleplay");
    EXPECT_TRUE(DARavevEDI::isInAppStoreAvailable());
    EXPECT_EQ(DARavevEDI::getProductPriceString("qzmk_diamondpack6"), "$qzmk_diamondpack6");
    EXPECT_EQ(DARavevEDI::getProductPriceString("nope"), "Not Found");
    EXPECT_EQ(fake.count("getPurchaseDisplayTitle"), 19);

    const std::vector<std::string> order = {"initContext: brqlumetra",
                                            "Market: googleplay",
                                            "Google Play License key exists",
                                            "Loading previous purchases.",
                                            "product is autoconsume: qzmk_coinpack1",
                                            "item id:qzmk_coinpack1",
                                            "price:$qzmk_coinpack1",
                                            "Called init_finished"};
    expectInOrder(order);
    // The consent question goes out during start-up, before the store is asked.
    auto names = fake.names();
    // Both searches run over the one local copy in names, so their iterators can be compared. If
    // the consent question was not asked, find gives end(), which is not less than any position,
    // and the check fails as well.
    auto consent = std::find(names.begin(), names.end(), "requiresDataConsentOptIn");
    auto supported = std::find(names.begin(), names.end(), "isPurchasingSupported");
    EXPECT_LT(consent, supported);
    // From the stage on every line also reaches the publisher's log; the first two do not.
    std::vector<std::string> forwarded;
    for (const auto& c : fake.callsOf("logMessage")) {
        // The second argument of logMessage is the text; the first is the tag, checked below as
        // "DARavevEDI".
        forwarded.push_back(std::get<std::string>(c.args[1]));
    }
    EXPECT_EQ(std::count(forwarded.begin(), forwarded.end(), "DARavevEDI Version: 1.0.1"), 0);
    EXPECT_EQ(std::count(forwarded.begin(), forwarded.end(), "Market: googleplay"), 1);
    EXPECT_EQ(std::get<std::string>(fake.callsOf("logMessage")[0].args[0]), "DARavevEDI");
    // The log may say that a license key exists, as the ordered lines above do, but its value must
    // not appear in any line.
    EXPECT_FALSE(std::any_of(allLines.begin(), allLines.end(),
                             [](const std::string& l) { return l.find("test-license") != std::string::npos; }));
}

// A clip of the wrong kind is refused in the answer itself, and the message names the option at
// fault. The refused call must not count as the one allowed start: the second init succeeds, and
// the single label comes from it.
TEST_F(FacadeTest, ABadClipFailsWithoutBlockingALaterStart) {
    auto bad = entryOptions();
    bad.clip.kind = DARavevEDIClip::Kind::Other;
    auto first = DARavevEDI::init(bad);
    EXPECT_FALSE(first.result);
    EXPECT_NE(first.message.find("options.clip"), std::string::npos);
    auto second = DARavevEDI::init(entryOptions());
    EXPECT_TRUE(second.result);
    EXPECT_EQ(labels.size(), 1u);
}

// A second init still answers true, but its options are dropped: the context stays and
// init_finished is not called again, so labels keeps its one entry. A caller can tell the repeat
// from a first start by the message, not by result.
TEST_F(FacadeTest, ARepeatedInitKeepsTheFirstContextAndSaysSo) {
    DARavevEDI::init(entryOptions());
    auto again = entryOptions();
    again.context = DARavevEDI::_NOTHING;
    auto answer = DARavevEDI::init(again);
    EXPECT_TRUE(answer.result);
    EXPECT_EQ(answer.message, "DARavevEDI: Already initialized, please only call once.");
    EXPECT_EQ(DARavevEDI::context, "brqlumetra");
    EXPECT_TRUE(hasLine("DARavevEDI: a repeated init asked for the context nothing; staying in brqlumetra."));
    EXPECT_EQ(labels.size(), 1u);
}

TEST_F(FacadeTest, AMissingPackageIdFailsStartUpWithAClearMessage) {
    auto opts = entryOptions();
    opts.brq_package_id.reset();
    // Declared outside the macro, because EXPECT_NO_THROW runs its statement in a block of its own
    // and the checks below need the value.
    DARavevEDIInitResult answer;
    EXPECT_NO_THROW(answer = DARavevEDI::init(opts));
    // Unlike the bad clip, this failure does not show in result. It arrives through the failure
    // count, with no completion label, so result alone does not prove that start-up finished.
    EXPECT_TRUE(answer.result);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(hasLine("Error: Please define options.brq_package_id."));
}

// One row of the table below: the context to ask for, the completion label it must give and the
// expected isMobile answer. The pointers are set from string literals, which live as long as the
// program.
struct ContextCase {
    const char* context;
    const char* label;
    bool mobile;
};

// FacadeTest already is a gtest test class, so WithParamInterface is added just to supply
// GetParam; deriving from TestWithParam too would bring in a second Test base.
class StartupContextTest : public FacadeTest, public ::testing::WithParamInterface<ContextCase> {};

TEST_P(StartupContextTest, FinishesWithItsLabel) {
    auto opts = entryOptions();
    opts.context = GetParam().context;
    DARavevEDI::init(opts);
    // Comparing the whole vector checks the label and also that completion came exactly once.
    EXPECT_EQ(labels, std::vector<std::string>{GetParam().label});
    EXPECT_EQ(DARavevEDI::isMobile(), GetParam().mobile);
    EXPECT_TRUE(DARavevEDI::isOptedIn()); // no consent question in these contexts
}

INSTANTIATE_TEST_SUITE_P(Contexts, StartupContextTest,
                         ::testing::Values(ContextCase{"nothing", "_NOTHING", false},
                                           ContextCase{"msn", "_NOTHING", false},
                                           ContextCase{"android", "1529 - NOT WAITING FOR IAB or IN EU", true},
                                           ContextCase{"brqtallix", "1529 - NOT WAITING FOR IAB or IN EU", true},
                                           ContextCase{"ios", "_IOS", true}));

// Start-up cannot finish while the stage measures 0 x 0, so it looks again every 100 ms. The
// virtual clock lets the test take these steps without real waiting: at 100 ms the size is still
// zero and nothing completes; at 200 ms the stage is 800 x 480 and start-up finishes.
TEST_F(FacadeTest, AStageWithoutASizeWaitsInStepsOf100Ms) {
    platform::Clock::useVirtual(true);
    device("Linux SDL 2.26.5", 0, 0);
    platform::NativeStage::instance().reset(0, 0);
    DARavevEDI::init(entryOptions());
    EXPECT_TRUE(labels.empty());
    EXPECT_TRUE(hasLine("fullScreen Res vars were 0 detected alternate: 0 x 0"));
    platform::Clock::advance(100);
    runFrames();
    EXPECT_TRUE(labels.empty());
    // The new size is set between two steps, so the next look at the stage has to pick it up, and
    // screenWidth must take the new 800 and not the zero found at first.
    platform::NativeStage::instance().resize(800, 480);
    platform::Clock::advance(100);
    runFrames();
    EXPECT_EQ(labels.size(), 1u);
    EXPECT_EQ(DARavevEDI::screenWidth, 800);
}

// With the splash on, init returns before completion, and the label stays out until the clock has
// moved past the splash.
TEST_F(FacadeTest, TheSplashRunsOnceAndPreloadedFinishedIsCalledOnce) {
    platform::Clock::useVirtual(true);
    auto opts = entryOptions();
    opts.skip_splash = false;
    int preloaded = 0;
    opts.preloaded_finished = [&] { ++preloaded; };
    DARavevEDI::init(opts);
    EXPECT_TRUE(labels.empty());
    platform::Clock::advance(7200);
    runFrames();
    EXPECT_EQ(labels, std::vector<std::string>{"splash finished"});
    EXPECT_EQ(preloaded, 1);
    // The log line appears twice while labels holds a single entry, so this line cannot be used to
    // count how often the callback ran.
    EXPECT_EQ(std::count(facadeLines.begin(), facadeLines.end(), "Called init_finished"), 2);
}

TEST_F(FacadeTest, DescriptorKeysWinOverTheOptions) {
    auto opts = entryOptions();
    // This value must lose: after init the ids hold "qzmk_coinpack1,true" from the descriptor, and
    // product_ids is the same as the iOS list.
    opts.ios_product_ids = "other,false";
    opts.gameslug.reset();
    DARavevEDI::init(opts);
    const auto& o = DARavevEDI::getOptions();
    EXPECT_EQ(o.product_ids, o.ios_product_ids);
    EXPECT_NE(o.product_ids->find("qzmk_coinpack1,true"), std::string::npos);
    EXPECT_EQ(o.voskadsgameid, 12);
    EXPECT_EQ(o.game_version, "1");
}

// With no context given, init has to choose one. A clip loaded from a web address together with
// mobile_test gives "ios", along with the iOS label and a width of 1024.
TEST_F(FacadeTest, MobileTestOffAnApplicationRunsAsIos) {
    auto opts = entryOptions();
    opts.context.reset();
    opts.clip.loaderUrl = "http://www.example.org/game";
    opts.mobile_test = true;
    DARavevEDI::init(opts);
    EXPECT_EQ(DARavevEDI::context, "ios");
    EXPECT_EQ(labels, std::vector<std::string>{"_IOS"});
    EXPECT_EQ(DARavevEDI::screenWidth, 1024);
    EXPECT_TRUE(DARavevEDI::isNetworkAvailable());
}

TEST_F(FacadeTest, WithoutAnInitFinishedOptionTheAnchorPlaysAndTheStageStaysTopLeft) {
    // Set before init to a value that start-up has to change. The log records the mode it found,
    // "showAll", and the stage ends as "noScale"; starting from "noScale" would not show whether
    // anything was set.
    platform::Device::stageScaleMode() = "showAll";
    auto opts = entryOptions();
    opts.init_finished = nullptr;
    DARavevEDI::init(opts);
    EXPECT_EQ(platform::Device::stageScaleMode(), "noScale");
    EXPECT_TRUE(hasLine("Stored: showAll : TL"));
}
