// What the house ad-server client shows, with pictures served by the local server and drawn by the
// engine on its native overlay: the full-screen ad, its fit, close and press, the 300 x 250 and QR
// pictures and their rotation, the icon strip and its pulse, and the native banners.
#include "platform/display/Engine.h"
#include "tests/support/AdServerFixture.h"
#include "tests/support/FakeNativeExtension.h"

#include <cmath>

namespace {

class AdDisplayTest : public AdServerTest {
protected:
    void SetUp() override {
        AdServerTest::SetUp();
        engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(), nullptr);
        overlay = engine->overlay().weak_from_this();
    }
    void TearDown() override {
        ads.reset();
        engine.reset();
        AdServerTest::TearDown();
    }
    platform::DisplayObjectContainer* parent() { return &engine->overlay(); }
    void tap(double x, double y) {
        engine->pointerDown(x, y);
        engine->pointerUp(x, y);
    }
    // Shows a full-screen house ad with that picture; waits until the picture is in.
    void fullScreen(const std::string& img, const std::string& click = "") {
        reply("4&" + img + "&" + (click.empty() ? encoded("/out?id=4") : click) + "&a&b&c&0");
        ads->loadAdInformation(parent(), pause, resume, "", "mobile");
        pumpIdle(); // the reply, then its picture
    }
    std::string list(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string body = std::to_string(entries.size());
        for (const auto& [img, click] : entries) {
            body += "&" + img + "&" + encoded(click) + "&z";
        }
        return body;
    }
    std::unique_ptr<platform::Engine> engine;
    std::weak_ptr<platform::DisplayObject> overlay;
};

} // namespace

TEST_F(AdDisplayTest, TheFullScreenPictureFitsTheBackdropWhole) {
    const struct {
        int w, h;
        double scale, x, y;
    } cases[] = {{800, 600, 1, 112, 0}, {2048, 600, 0.5, 0, 150}, {512, 300, 2, 0, 0}, {100, 600, 1, 462, 0}};
    client();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        fullScreen(picture("fit" + std::to_string(c.w), c.w, c.h));
        const platform::Image* img = ads->fullScreenImage();
        ASSERT_NE(img, nullptr);
        EXPECT_DOUBLE_EQ(img->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(img->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(img->x(), c.x);
        EXPECT_DOUBLE_EQ(img->y(), c.y);
        EXPECT_EQ(img->smoothing(), "bilinear");
        tap(30, 300); // a press on the backdrop closes
    }
}

TEST_F(AdDisplayTest, UpPausedClosedResumed) {
    client().setMac("device-id");
    fullScreen(picture("ad", 800, 600, 0xffc04020), encoded("/out?id=4"));
    EXPECT_EQ(pauses, 1);
    ASSERT_NE(ads->backdropUp(), nullptr);
    ASSERT_NE(ads->closeButton(), nullptr);
    EXPECT_EQ(ads->closeButton()->x(), 0);
    // The engine draws it: black round the picture, the picture, the cross at the origin.
    ASSERT_TRUE(engine->createSoftwareContext());
    engine->setViewPort({0, 0, 1024, 600});
    engine->render();
    platform::Bitmap shot = engine->readPixels();
    EXPECT_EQ(shot.pixel(60, 300), 0xff000000u);
    EXPECT_EQ(shot.pixel(1000, 580), 0xff000000u);
    EXPECT_EQ(shot.pixel(512, 300), 0xffc04020u);
    EXPECT_NE(shot.pixel(24, 24), 0xff000000u);
    // A click on the cross closes without counting as a press on the backdrop.
    tap(24, 24);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(ads->backdropUp(), nullptr);
    EXPECT_EQ(ads->closeButton(), nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(engine->overlay().numChildren(), 0u);
    // A press on the picture closes and opens the ad's own link with the digest and a rand.
    fullScreen(picture("ad", 800, 600), encoded("/out?id=4"));
    tap(512, 300);
    EXPECT_EQ(resumes, 2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], server.url("/out?id=4") + "&md5=" + ads->getMac() + "&rand=1073741823");
}

TEST_F(AdDisplayTest, AFullScreenPictureThatFailsClosesTheAdAndResumes) {
    client();
    server.route("/img/huge.png", {200, std::string(20 * 1024 * 1024, 'x'), 0, false});
    server.route("/img/text.png", {200, "this is no picture", 0, false});
    server.redirect("/img/jump.png", 302, "file:///etc/hosts");
    for (const std::string& img : {encoded("/img/missing.png"), encoded("/img/huge.png"), encoded("/img/text.png"),
                                   encoded("/img/jump.png"), std::string("file%3A%2F%2F%2Fetc%2Fhosts")}) {
        SCOPED_TRACE(img);
        const int before = resumes;
        fullScreen(img);
        EXPECT_EQ(ads->backdropUp(), nullptr);
        EXPECT_EQ(resumes, before + 1);
        EXPECT_EQ(engine->overlay().numChildren(), 0u);
    }
    EXPECT_EQ(pauses, 5);
}

TEST_F(AdDisplayTest, AFullScreenReplyAfterItsCloseShowsNothing) {
    client();
    reply("0&" + picture("late", 100, 100) + "&x&a&b&c&0", 400);
    ads->loadAdInformation(parent(), pause, resume, "", "mobile");
    advance(3000); // timed out before the reply
    EXPECT_EQ(resumes, 1);
    pumpIdle();
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(ads->backdropUp(), nullptr);
    // A QR reply after its time-out is still shown.
    reply(list({{picture("qr", 150, 150), "/qr"}}), 400);
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "webqr");
    advance(3000);
    pumpUntil([&] { return ads->imageQR() != nullptr; });
    EXPECT_NE(ads->imageQR(), nullptr);
}

TEST_F(AdDisplayTest, The300x250RotationStepsWrapsAndTicks) {
    client();
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 3; ++i) {
        entries.push_back({picture("p" + std::to_string(i), 300, 250), "/p" + std::to_string(i)});
    }
    reply(list(entries));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "mobile300x250");
    pumpUntil([&] { return ads->image300x250() != nullptr; });
    EXPECT_TRUE(traced("DARavevEDI: Click url: " + server.url("/p0")));
    std::vector<int> seen;
    for (auto stepper :
         {&ZarveAdServerMobile::next300x250Ad, &ZarveAdServerMobile::next300x250Ad, &ZarveAdServerMobile::next300x250Ad,
          &ZarveAdServerMobile::prev300x250Ad, &ZarveAdServerMobile::prev300x250Ad}) {
        ((*ads).*stepper)();
        seen.push_back(ads->index300x250());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 2, 1}));
    // Ten ticks of a second step it forward; a manual step forward starts the count again, a step back not.
    for (int i = 0; i < 7; ++i) {
        advance(1000);
    }
    EXPECT_EQ(ads->count300x250(), 7);
    ads->prev300x250Ad();
    EXPECT_EQ(ads->count300x250(), 7);
    ads->next300x250Ad();
    EXPECT_EQ(ads->count300x250(), 0);
    const int at = ads->index300x250();
    for (int i = 0; i < 10; ++i) {
        advance(1000);
    }
    EXPECT_EQ(ads->index300x250(), (at + 1) % 3);
    // Closed, it comes back at the next automatic step, in the last 300 x 250 parent.
    pumpUntil([&] { return ads->image300x250() != nullptr; });
    ads->closeMobileAdQR();
    EXPECT_EQ(ads->image300x250(), nullptr);
    for (int i = 0; i < 10; ++i) {
        advance(1000);
    }
    pumpUntil([&] { return ads->image300x250() != nullptr; });
    ASSERT_NE(ads->image300x250(), nullptr);
    EXPECT_EQ(ads->image300x250()->parent(), parent());
}

TEST_F(AdDisplayTest, QRAnd300x250PicturesKeepTheirOwnSlotAndLink) {
    client().setMac("device-id");
    reply(list({{picture("big", 300, 250, 0xff204080), "/big"}}));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "mobile300x250");
    pumpUntil([&] { return ads->image300x250() != nullptr; });
    reply(list({{picture("qr", 150, 150, 0xff80c040), "/qr"}}));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "webqr");
    pumpUntil([&] { return ads->imageQR() != nullptr; });
    ASSERT_NE(ads->image300x250(), nullptr); // both stay up, the QR picture over the other
    // A full-screen reply that comes later changes neither picture's link.
    fullScreen(picture("fs", 800, 600), encoded("/fs"));
    tap(24, 24);   // the close cross
    tap(100, 100); // the QR picture
    tap(250, 200); // the 300 x 250 picture beside it
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].substr(0, opened[0].find('&')), server.url("/qr"));
    EXPECT_EQ(opened[1].substr(0, opened[1].find('&')), server.url("/big"));
    ads->updateMobileAdQRPosition(600, 100);
    EXPECT_EQ(ads->imageQR()->x(), 600);
    EXPECT_EQ(ads->image300x250()->y(), 100);
    // A full-screen picture is never taken out of its backdrop by a small one.
    fullScreen(picture("fs", 800, 600));
    ads->nextQRAd();
    pumpUntil([&] { return platform::UrlLoader::pending() == 0; });
    pumpIdle();
    ASSERT_NE(ads->fullScreenImage(), nullptr);
    EXPECT_EQ(ads->fullScreenImage()->parent(), ads->backdropUp());
}

TEST_F(AdDisplayTest, AStalePictureIsDropped) {
    client();
    reply(list(
        {{picture("slow", 300, 250, 0xff111111, 500), "/slow"}, {picture("fast", 300, 250, 0xff222222), "/fast"}}));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "mobile300x250");
    ads->next300x250Ad(); // before the reply: no list yet, nothing happens
    pumpUntil([&] { return requestsTo("/img/slow.png") == 1; });
    ads->next300x250Ad(); // asks for the fast one while the slow one is on its way
    pumpIdle();
    ASSERT_NE(ads->image300x250(), nullptr);
    EXPECT_EQ(ads->image300x250()->texture()->data()->bitmap().pixel(0, 0), 0xff222222u);
}

TEST_F(AdDisplayTest, TheIconStripIsLaidOutAndPulses) {
    client();
    std::vector<std::pair<std::string, std::string>> icons;
    for (int i = 0; i < 4; ++i) {
        icons.push_back({i == 2 ? encoded("/img/gone.png") : picture("i" + std::to_string(i), 100, 100),
                         "/icon" + std::to_string(i)});
    }
    reply(list(icons));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "mobile100x100");
    pumpIdle();
    const auto& strip = ads->adBarIcons();
    ASSERT_EQ(strip.size(), 4u);
    ASSERT_EQ(strip[2], nullptr); // its picture never came: a gap
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(strip[static_cast<std::size_t>(i)]->x(), i * 120);
        EXPECT_EQ(strip[static_cast<std::size_t>(i)]->name(), std::to_string(i));
    }
    ads->setAdBarPos(10, 20);
    EXPECT_EQ(strip[1]->x(), 130);
    EXPECT_EQ(strip[3]->x(), 370);
    EXPECT_EQ(strip[3]->y(), 20);
    // One frame of the pulse.
    engine->start();
    engine->advanceFrame();
    auto alpha = [&](std::size_t i) { return strip[i]->getChildByName("back")->alpha(); };
    EXPECT_NEAR(alpha(0), std::fabs(std::sin(0.02)), 1e-6);
    EXPECT_NEAR(alpha(1), std::fabs(std::sin(0.52)), 1e-6);
    EXPECT_NEAR(alpha(3), std::fabs(std::sin(1.52)), 1e-6);
    EXPECT_EQ(strip[0]->getChildByName("back")->x(), -4);
    // A tap opens the icon's own link; hidden, the strip is off its parent, and shown again elsewhere.
    tap(10 + 130 + 50, 70);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].substr(0, opened[0].find('&')), server.url("/icon1"));
    ads->hideAdBar();
    EXPECT_EQ(engine->overlay().numChildren(), 0u);
    auto elsewhere = std::make_shared<platform::Sprite>();
    engine->overlay().addChild(elsewhere);
    ads->displayAdBar(elsewhere.get());
    EXPECT_EQ(elsewhere->numChildren(), 3u);
    EXPECT_EQ(strip[1]->x(), 130); // the icons keep their places
    // A request of another kind sets the spacing back to 20.
    reply(list({{picture("i0", 100, 100), "/x"}}));
    ads->loadAdInformation(elsewhere.get(), pause, resume, "mobileads", "mobile100x100", 10);
    EXPECT_EQ(ads->spacing(), 10);
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "webqr");
    EXPECT_EQ(ads->spacing(), 20);
}

TEST_F(AdDisplayTest, InMindJoltThePicturesShowButOpenNothing) {
    DARavevEDI::context = DARavevEDI::_MINDJOLT;
    client();
    reply(list({{picture("qr", 150, 150), "/qr"}}));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "webqr");
    pumpUntil([&] { return ads->imageQR() != nullptr; });
    reply(list({{picture("i0", 100, 100), "/icon"}}));
    ads->loadAdInformation(parent(), pause, resume, "mobileads", "mobile100x100");
    pumpUntil([&] { return ads->adBarIcons().size() == 1 && ads->adBarIcons()[0] != nullptr; });
    ads->setAdBarPos(400, 300);
    tap(50, 50);
    tap(450, 350);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(traced("Allow domain set"));
}

TEST_F(AdDisplayTest, NativeBannersAndInterstitials) {
    {
        client(); // no native ads package: none of it is set up
        EXPECT_TRUE(traced("IAd won't work on this platform!"));
        reply("0&x&x&a&b&c&5");
        ads->loadAdInformation(parent(), pause, resume, "", "mobile");
        pumpIdle();
        EXPECT_EQ(pauses + resumes, 0); // AdMob absent: neither function
    }
    test_support::FakeNativeExtension fake(ZarveAdServerMobile::NATIVE_ADS_ID);
    fake.answer("isIAdAvailable", true);
    fake.answer("isAdMobAvailable", true);
    client();
    EXPECT_EQ(fake.callsOf("initAdMob")[0].args, platform::NativeArgs{std::string("admob-int")});
    ads->loadBannerAd(1);
    ads->loadBannerAd(2);
    ads->hideBannerAd();
    EXPECT_EQ(fake.callsOf("createBanner")[0].args, platform::NativeArgs{std::string("top")});
    EXPECT_EQ(fake.callsOf("createBanner")[1].args, platform::NativeArgs{std::string("bottom")});
    EXPECT_EQ(fake.callsOf("showBanner")[0].args, platform::NativeArgs{false});
    reply("0&x&x&a&b&c&5");
    ads->loadAdInformation(parent(), pause, resume, "", "mobile");
    pumpIdle();
    EXPECT_EQ(fake.count("loadInterstitial"), 1);
    fake.emit("screenPresented");
    fake.emit("screenDismissed");
    fake.emit("failedToReceiveAd", "banner");
    fake.emit("failedToReceiveAd", "interstitial");
    test_support::runFrames();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 2);
}
