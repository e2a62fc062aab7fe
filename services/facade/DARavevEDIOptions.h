#pragma once
// The start-up options of the services facade: one keyed record, handed to DARavevEDI::init and owned by
// the facade from then on (the facade writes into it: descriptor keys, product-list mirror, removed keys).
// An absent key is an empty optional or an empty function.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the facade is anchored to on the display: the entry object (a sprite on the stage), a clip of its
// own, or the stage. The facade only reads these facts; on the desktop it draws nothing of its own.
struct DARavevEDIClip {
    enum class Kind { None, TimelineClip, Sprite, Stage, Other };
    Kind kind = Kind::None;
    bool onStage = true;
    // Where the game was loaded from ("app:" for an application).
    std::string loaderUrl = "app:/zendral";
    // The names of the display parents above the anchor, nearest first (the host movie's holders).
    std::vector<std::string> parentNames;
    // The text form of the anchor's parent (the publisher's container loader reads "[object LocalLoader]").
    std::string parentText;
    // Registers the one call made when the anchor reaches a stage (only when onStage is false).
    std::function<void(std::function<void()>)> whenAddedToStage;
};

struct DARavevEDIOptions {
    using Callback = std::function<void()>;
    using PurchaseResult = std::function<void(bool ok, const std::string& id, const std::string& price)>;

    DARavevEDIClip clip;
    std::optional<std::string> context;
    std::function<void(const std::string& label)> init_finished;
    Callback init_failed;
    Callback inventoryReadyCallback;
    Callback preloaded_finished;
    // A consumable pack the store reports as already owned at start (bought, never credited) is handed
    // here, like a purchase success, before it is consumed; without this function it is not consumed.
    PurchaseResult owned_purchase_result;

    std::optional<std::string> brq_package_id;
    std::optional<std::string> license_key; // never logged
    std::optional<std::string> product_ids;
    std::optional<std::string> ios_product_ids;
    bool append_package_on_ios = false;
    bool amazon = false;
    bool support_amazon_underground = false;
    bool skip_opt_in = false;
    bool init_core_mobile = false;
    std::optional<bool> mobile_test;
    bool skip_splash = false;
    std::optional<bool> skip_ads;
    bool support_scores = false;
    std::optional<std::string> game_version;
    std::optional<std::string> flurry_id;
    std::optional<std::int32_t> ios_app_id;
    std::optional<std::string> chartboost_app_id;
    std::optional<std::string> chartboost_app_sig;
    std::optional<std::string> admob_ad_id;
    std::optional<std::string> admob_banner_id;
    std::optional<std::int32_t> zarveadsgameid;
    std::optional<std::string> mobileqrid;
    std::optional<std::int32_t> voskadsgameid;
    std::optional<std::string> resolution;
    std::optional<std::string> gameslug;
    std::optional<std::string> gamename;
    std::optional<std::string> gameurl;
    std::optional<std::string> mindjoltgameid;
    std::optional<std::string> aolgamesecret;
    std::optional<std::string> analyticsid;
};

// The answer of DARavevEDI::init.
struct DARavevEDIInitResult {
    std::string message;
    bool result = false;
};
