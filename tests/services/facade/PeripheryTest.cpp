// The facade's other contexts: the splash rule, the web portals' set-up and ends of start-up, the
// MindJolt count, the web pre-game ad, and the house ad server's strip, pictures and banners.
#include "platform/net/UrlLoader.h"
#include "services/connectors/VoskAdsAPI.h"
#include "services/connectors/ZarveAdServerMobile.h"
#include "services/facade/DARavevEDIPeriphery.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"
#include "tests/support/LocalHttpServer.h"

#include <thread>

using test_support::runFrames;

namespace {

// Runs the facade against a local ad server and a virtual clock, so waits of minutes take no real
// time and requests can be counted. SetUp points the ad address at the server before any init.
// Tests call start, then wait for timers or settle for network answers: these two are separate
// because loads run in real time and do not follow the virtual clock.
class PeripheryTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // Has to come before init, so that timers set during start-up count virtual time.
        platform::Clock::useVirtual(true);
        platform::UrlLoader::reset();
        ZarveAdServerMobile::baseAddress = server.url("/ads/");
        server.route("/ads/flaginstall.php", {200, "no", 0, false});
        server.route("/ads/getadv2.php", {200, "0&x", 0, false});
    }
    void TearDown() override {
        // Loads are dropped first, while the server they talk to still exists; it is a member and
        // goes after TearDown.
        platform::UrlLoader::reset();
        platform::Clock::useVirtual(false);
        FacadeTest::TearDown();
    }
    void start(const std::string& ctx, std::function<void(DARavevEDIOptions&)> adjust = {}) {
        auto o = entryOptions();
        o.context = ctx;
        if (adjust) {
            adjust(o);
        }
        DARavevEDI::init(o);
    }
    void wait(double ms) {
        // Moving the clock fires nothing by itself; the frame run after it lets the due timers
        // act.
        platform::Clock::advance(ms);
        runFrames();
    }
    void settle() {
        // Real sleeps, up to 400 times 2 ms. A load that takes longer is left pending without an
        // error here, and the test's own checks then have to notice. The two extra frames pass on
        // what the last answer has set off.
        for (int i = 0; i < 400 && platform::UrlLoader::pending() > 0; ++i) {
            runFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        runFrames(2);
    }
    // Counts the requests for ads alone; the server also sees others, such as the install notice,
    // which must not disturb the numbers.
    int adRequests() const {
        int n = 0;
        for (const auto& r : server.requests()) {
            n += r.find("getadv2.php") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    test_support::LocalHttpServer server;
};

// The ad service's interface as a test stands it in: it shows nothing and ends its ad when told.
class FakeRemote : public VoskAdsRemoteAPI {
public:
    void init(const std::string& gameId, const std::string& text, const std::string& resolution,
              std::function<void()> adFinished, const std::string& pageAddress) override {
        args = {gameId, text, resolution, pageAddress};
        // Kept and not called, so the ad lasts until the test calls finish.
        finish = std::move(adFinished);
    }
    std::vector<std::string> args;
    std::function<void()> finish;
};

} // namespace

struct SplashCase {
    const char* context;
    bool skip;
    double ms; // how long start-up waits for the splash
    const char* label;
};

class SplashRule : public PeripheryTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashRule, TheSplashShowsOnceAndNeverWhereItIsSkipped) {
    const SplashCase& c = GetParam();
    start(c.context, [&](DARavevEDIOptions& o) {
        o.skip_splash = c.skip;
        // Ads off, so the splash is the one thing that can hold start-up back.
        o.skip_ads = true;
    });
    if (c.ms > 0) {
        EXPECT_TRUE(labels.empty());
        // Tests the exact edge: for 7200 ms nothing may have happened at 7199, and the last
        // millisecond ends the wait.
        wait(c.ms - 1);
        EXPECT_TRUE(labels.empty());
        wait(1);
    }
    if (c.label != nullptr) {
        EXPECT_EQ(labels, std::vector<std::string>{c.label});
    } else {
        EXPECT_TRUE(labels.empty()); // no splash, and the container never became ready
    }
}

// The local context waits 4000 ms longer than the others. With the splash skipped, "nothing" ends
// at once under its own label instead of "splash finished".
INSTANTIATE_TEST_SUITE_P(Contexts, SplashRule,
                         ::testing::Values(SplashCase{"nothing", false, 7200, "splash finished"},
                                           SplashCase{"yahoo", false, 7200, "splash finished"},
                                           SplashCase{"local", false, 11200, "splash finished"},
                                           SplashCase{"brqmobile", false, 0, nullptr},
                                           SplashCase{"mindjolt", false, 0, nullptr},
                                           SplashCase{"nothing", true, 0, "_NOTHING"}));

struct PortalCase {
    const char* context;
    const char* label; // none: start-up fails
    const char* contextAfter;
    bool adServer;
};

class WebPortal : public PeripheryTest, public ::testing::WithParamInterface<PortalCase> {};

TEST_P(WebPortal, EachWebPortalEndsStartUpItsOwnWay) {
    const PortalCase& c = GetParam();
    start(c.context);
    settle();
    // Start-up has to end in one way and once: either a single label and no failure, or no label
    // and a single failure.
    if (c.label != nullptr) {
        EXPECT_EQ(labels, std::vector<std::string>{c.label});
        EXPECT_EQ(failures, 0);
    } else {
        EXPECT_TRUE(labels.empty());
        EXPECT_EQ(failures, 1);
    }
    // The context can change on the way: playvorn has become web by the end of start-up.
    EXPECT_EQ(DARavevEDI::getContext(), c.contextAfter);
    EXPECT_EQ(DARavevEDI::showMobileAdsButton(), c.adServer);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, WebPortal,
    ::testing::Values(PortalCase{"yahoo", "initYahooGames", "yahoo", false},
                      PortalCase{"wildtangent", "initWildTangent", "wildtangent", false},
                      PortalCase{"facebook", "initFacebook", "facebook", false},
                      PortalCase{"kongregate", "_KONGREGATE", "kongregate", true},
                      PortalCase{"brq", "_BRQ", "brq", true},
                      PortalCase{"local", "2834 - adFinished_VoskAdsApi", "local", true}, // skips its ad
                      PortalCase{"web", nullptr, "web", true}, // the ad service's module is never run
                      PortalCase{"playvorn", nullptr, "web", true}, PortalCase{"mindjolt", nullptr, "mindjolt", true},
                      PortalCase{"aolgames", nullptr, "aolgames", true}));

TEST_F(PeripheryTest, MindJoltEndsStartUpAtItsSecondAnswer) {
    start("mindjolt");
    // Clears what start has reported, so the check at the end sees the label of the joint ending
    // alone.
    labels.clear();
    DARavevEDIPeriphery::ad_finished_MindJolt(); // the ad may answer before the connection
    EXPECT_TRUE(labels.empty());
    // The connection's answer is the second one and completes the pair, whichever came first. The
    // label must appear once, even though a third answer follows.
    DARavevEDIPeriphery::init_finished_MindJolt(true);
    DARavevEDIPeriphery::ad_finished_MindJolt(); // a third answer changes nothing
    EXPECT_EQ(labels, std::vector<std::string>{"2886 - checkMJReady"});
}

TEST_F(PeripheryTest, TheWebPreGameAdEndsStartUpWhenItHasEnded) {
    auto remote = std::make_shared<FakeRemote>();
    // Shared by the whole process, so the test clears it at the end; a leftover service would stop
    // later tests from loading theirs.
    VoskAdsAPI::api = remote; // as if a module had been loaded: no load is made then
    // Set before start, because start-up stores the rate it finds. The 60 set further down plays
    // the part of an ad that changes it, and the 24 at the end shows the stored value coming back.
    platform::NativeStage::instance().setFrameRate(24);
    start("web");
    runFrames(2);
    // Checked before use: calling an empty function would throw and hide the real cause, that the
    // service was not started.
    ASSERT_TRUE(remote->finish);
    EXPECT_EQ(remote->args, (std::vector<std::string>{"12", "mochidiscontinued", "1024x600", "app:/zendral"}));
    EXPECT_TRUE(labels.empty());
    platform::NativeStage::instance().setFrameRate(60);
    remote->finish();
    EXPECT_EQ(labels, std::vector<std::string>{"2834 - adFinished_VoskAdsApi"});
    EXPECT_EQ(platform::NativeStage::instance().frameRate(), 24); // the rate stored before the ad
    VoskAdsAPI::api.reset();
}

TEST_F(PeripheryTest, TheDesktopContextHasNoHouseAds) {
    start("brqlumetra");
    auto parent = std::make_shared<platform::Sprite>();
    EXPECT_FALSE(DARavevEDI::show100x100AdBar());
    EXPECT_TRUE(DARavevEDI::show300x250Ads()); // although nothing can load there
    EXPECT_FALSE(DARavevEDI::showMobileAdsButton());
    EXPECT_FALSE(DARavevEDI::showBannerAd("top"));
    EXPECT_FALSE(DARavevEDI::isAdBannerReady());
    EXPECT_EQ(DARavevEDI::getMac(), "notset");
    DARavevEDI::load300x250Ads(parent.get());
    // Even the forced load, with true at the end, must send nothing here; the empty request list
    // below covers all three calls.
    DARavevEDI::load100x100AdBar(parent.get(), 0, 0, 20, true);
    DARavevEDI::loadMobileAds(parent.get());
    settle();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PeripheryTest, TheIconStripOnTheAppStoreIsReloadedOnlyWhenStaleOrForced) {
    // The platform text is set before start, which works out the market from it; appstore is what
    // turns the strip on.
    device("iOS 9.3");
    start("brqlumetra");
    ASSERT_TRUE(DARavevEDI::show100x100AdBar());
    ASSERT_TRUE(DARavevEDI::showMobileAdsButton());
    auto parent = std::make_shared<platform::Sprite>();
    DARavevEDI::load100x100AdBar(parent.get(), 327, 655, 10);
    settle();
    EXPECT_EQ(adRequests(), 1);
    wait(240000);
    DARavevEDI::load100x100AdBar(parent.get(), 327, 655, 10); // 240 s: still fresh
    settle();
    EXPECT_EQ(adRequests(), 1);
    DARavevEDI::load100x100AdBar(parent.get(), 327, 655, 10, true);
    settle();
    EXPECT_EQ(adRequests(), 2);
    // 240001 ms after the forced load, one past the limit. The wait of exactly 240000 above still
    // counted as fresh, so the comparison is a strict one.
    wait(240001);
    DARavevEDI::load100x100AdBar(parent.get(), 327, 655, 10);
    settle();
    EXPECT_EQ(adRequests(), 3);
    EXPECT_TRUE(hasLine("Market: appstore"));
}

TEST_F(PeripheryTest, IosBannersGoThroughTheClient) {
    test_support::FakeNativeExtension ads(ZarveAdServerMobile::NATIVE_ADS_ID);
    // Has to be known before start, or the client would find no banner service to use.
    ads.answer("isIAdAvailable", true);
    start("ios");
    EXPECT_FALSE(DARavevEDI::show100x100AdBar());
    EXPECT_TRUE(DARavevEDI::isAdBannerReady());
    DARavevEDI::loadBannerAd(1);
    EXPECT_TRUE(DARavevEDI::showBannerAd("top"));
    DARavevEDI::hideBannerAd();
    DARavevEDI::destroyBannerAd();
    // Compared as a whole list, so an extra, missing or misplaced call fails. Hiding the banner
    // has no call name of its own in it.
    EXPECT_EQ(ads.names(), (std::vector<std::string>{"isIAdAvailable", "isAdMobAvailable", "createBanner", "showBanner",
                                                     "showBanner", "destroyBanner"}));
    // The banner's own screen pauses and resumes the game.
    int paused = 0;
    DARavevEDI::addEventListenerStatic(PVEvent::PV_PAUSE, [&](platform::Event&) { ++paused; });
    // The extension's event is passed on with the next frame, so the pause is counted after
    // runFrames.
    ads.emit("bannerActionBegin");
    runFrames();
    EXPECT_EQ(paused, 1);
    // More games asks the ad server for its provider and shows nothing.
    server.route("/ads/getmgprovider.php", {200, "3", 0, false});
    DARavevEDI::moreGames();
    settle();
    // The server's text "3" has been read as a number and kept by the client; settle is needed
    // first, as the answer comes over the network.
    EXPECT_EQ(DARavevEDIPeriphery::state().mobileAds->moregamesProvider(), 3);
}
