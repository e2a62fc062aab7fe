#pragma once
// The facade's paths outside the desktop's own context: the publisher's container app (brqmobile), the
// house ad server, the web-portal contexts, the splash, the mini logo and the rate prompt. Shared by the
// facade's source files only.
#include "services/facade/DARavevEDI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ZarveAdServerMobile;
namespace platform {
class Sprite;
class NativeExtensionContext;
} // namespace platform

struct DARavevEDIPeripheryState {
    // the container (brqmobile)
    bool containerReady = false;
    bool containerHandlersSet = false;
    bool inMoreGames = false;
    std::set<std::string> containerConsuming; // consumes sent to the container and not answered yet
    // the house ad server
    std::shared_ptr<ZarveAdServerMobile> mobileAds;
    std::int64_t last100x100Time = -9999999;
    // web portals
    int mjReadyCount = 0;
    // the Amazon Appstore
    std::shared_ptr<platform::NativeExtensionContext> amazon;
    struct AmazonProduct {
        std::string sku;
        std::string title;
        std::string description;
        std::string price;
    };
    std::vector<AmazonProduct> amazonProducts;
    // the mini logo
    std::shared_ptr<platform::Sprite> miniLogo;
    bool miniLogoClickable = true;
    int miniLogoLook = 0;
};

struct DARavevEDIPeriphery {
    static DARavevEDIPeripheryState& state();
    // The facade's own state.
    static DARavevEDI::State& facade();

    // ---- the container ----
    static void brqMobileBranch();
    static void onBRQApiReady();
    // A line for the container's log (the facade's own log while the container is not ready).
    static void containerLog(const std::string& text);
    // A command to the container that must not take the game down when the container is not there.
    static void containerCommand(const std::string& what, const std::function<void()>& command);
    static void containerPurchase(const std::string& id, DARavevEDI::PurchaseResult resultFunc);
    static void containerConsume(const std::string& id, DARavevEDI::ConsumeResult resultFunc);
    static void readContainerInventory();

    // ---- the house ad server ----
    static void initAdServer();
    // More games through the ad server's provider request (ios); without a client nothing happens.
    static void loadMoreGames();

    // ---- the web portals ----
    static void initWebContext(const std::string& ctx);
    static void init_finished_MindJolt(bool ignored);
    static void ad_finished_MindJolt();
    static void checkMJReady();

    // ---- the other stores ----
    static void setupIOSInapps();
    static void setupAmazon();
    // Starts an Amazon Appstore purchase; false when that store cannot sell here.
    static bool amazonPurchase(const std::string& id);
    static std::optional<std::string> amazonPrice(const std::string& id);
    static void onAmazonAnswer(const std::string& code, const std::string& level);

    // ---- mini logo and rate prompt ----
    static void setupMiniLogo(bool clickable);
    static void initRateBox();
    static void countRateBox();
};

// The comma-separated parts of a list (one empty part for an empty text).
std::vector<std::string> splitCommas(const std::string& text);
