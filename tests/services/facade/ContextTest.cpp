// Choosing the context from where the game was loaded, and the device queries.
#include "tests/support/FacadeFixture.h"

// Checks which context the facade picks from the page address, the manufacturer text, the parent's
// name and a Facebook flag, and what it then answers about the device. The table test calls the
// choice directly, without init, and afterwards reads the text its rows have added up. The other
// tests set the fixture's options or swap the platform text and size before asking.
struct DetermineCase {
    const char* url;
    const char* manufacturer;
    const char* parent;
    bool facebook;
    const char* context;
};

TEST_F(FacadeTest, DetermineContextTable) {
    // Some rows fix the precedence: an address with both kongregate.com and mindjolt.com in it
    // gives mindjolt.
    const DetermineCase cases[] = {
        {"file:///home/p/game.html", "Linux", "", false, "local"},
        {"app:/game", "Linux", "[object LocalLoader]", false, "brqmobile"},
        {"app:/game", "Android Linux", "", false, "brqmobile"},
        {"app:/game", "iOS Apple", "", false, "ios"},
        {"app:/game", "Linux", "", false, "web"},
        {"http://games.playvorn.com/x/game", "", "", false, "playvorn"},
        {"https://www.KONGREGATE.com/games/x", "", "", false, "kongregate"},
        {"http://cdn.yimg.com/a", "", "", false, "yahoo"},
        {"http://portal.example.org/?from=mindjolt.com", "", "", false, "mindjolt"},
        {"http://www.kongregate.com/mindjolt.com/x", "", "", false, "mindjolt"},
        {"http://apps.example.org/x", "", "", true, "facebook"},
        {"http://localhost/x", "", "", false, "web"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DARavevEDI::determineContext(c.url, c.manufacturer, c.parent, c.facebook), c.context) << c.url;
    }
    // The text gathers over the whole table: rows two, three and four add one line each, in that
    // order, so moving them changes it.
    EXPECT_EQ(DARavevEDI::getErrorString(),
              "onBRQMobilePlatform detected\nAndroid detected, forcing to _BRQMOBILE\nIos DETECTED\n");
    EXPECT_TRUE(DARavevEDI::inSandbox({"holder", "App Holder", "root"}));
    EXPECT_FALSE(DARavevEDI::inSandbox({"Playvorn SandBox", "root"}));
}

TEST_F(FacadeTest, AContextOptionWinsOverTheHostMovie) {
    auto opts = entryOptions();
    // "App Holder" is a name that inSandbox accepts, yet the context from the options stays.
    opts.clip.parentNames = {"x", "App Holder"};
    DARavevEDI::init(opts);
    EXPECT_EQ(DARavevEDI::context, "brqlumetra");
}

TEST_F(FacadeTest, DeviceOsAndMarketFromThePlatformText) {
    struct Case {
        const char* version;
        const char* os;
    } cases[] = {{"Linux SDL 2.26.5", "unknown"}, {"AND 11", "android"}, {"iOS 17 and more", "ios"}, {"", "unknown"}};
    DARavevEDI::init(entryOptions());
    for (const auto& c : cases) {
        // The text changes after init, so the system has to be worked out at each call and not
        // kept from start-up.
        device(c.version, 1024, 768);
        EXPECT_EQ(DARavevEDI::getDeviceOS(), c.os) << c.version;
    }
    device("iOS 17", 2048, 1536);
    EXPECT_EQ(DARavevEDI::getMarket(), "appstore");
    EXPECT_TRUE(DARavevEDI::isIPad());
    // Same screen size as the iPad above; the size alone does not make one.
    device("Linux SDL 2.26.5", 2048, 1536);
    EXPECT_FALSE(DARavevEDI::isIPad());
    EXPECT_EQ(DARavevEDI::getDeviceDetails(), "");
    EXPECT_EQ(DARavevEDI::getDeviceManufacturer(), "Linux Linux 6.1");
    EXPECT_EQ(DARavevEDI::getUDID(), "notset");
    EXPECT_FALSE(DARavevEDI::isNetworkAvailable());
    EXPECT_EQ(DARavevEDI::getAppVersion(), "0.0.0"); // no native side
}

TEST_F(FacadeTest, TheDesktopPlatformTextNamesNoPhoneSystem) {
    platform::Device::reset();
    EXPECT_EQ(DARavevEDI::getDeviceOS(), "unknown");
    EXPECT_FALSE(platform::Device::info().languageCode.empty());
}
