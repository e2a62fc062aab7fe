#pragma once
// The client of the house ad server, which hands out image ads for the maker's other games: the ad
// requests and their replies, the one-time install report, the more-games provider, and what is shown
// (a full-screen picture over a black backdrop with a close cross, rotating 300 x 250 pictures, QR
// pictures, a strip of 100 x 100 icons whose frames pulse) with the game paused and resumed around it.
//
// The server's base address is a setting with no default: without it no request goes out and each one
// fails (and resumes the game). Only http and https addresses the server names are loaded or opened, never
// through a shell; list counts are bounded by the entries present and by kMaxListEntries. The three kinds
// of picture each have their own slot and open their own click address; a picture that arrives after a
// newer one was asked for in its slot is dropped. The advertising-id digest leaves the game only when the
// player has opted in to data use ("notset" otherwise).
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Services.h"
#include "services/connectors/ConnectorCalls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZarveAdServerMobile {
public:
    using Func = std::function<void()>;

    // Provider codes: what the next show does.
    static constexpr std::int32_t ZARVEAD = 0;
    static constexpr std::int32_t APPLOVIN = 1;
    static constexpr std::int32_t TAPFORTAP = 2;
    static constexpr std::int32_t CHARTBOOST = 3;
    static constexpr std::int32_t ZARVEADQR = 4;
    static constexpr std::int32_t ADMOB = 5;
    static constexpr std::int32_t NOAD = 100;

    static constexpr int kMaxListEntries = 50;
    static constexpr double kTimeoutMs = 3000;
    static inline const std::string ADVERSION = "1.3";
    // The native ads package (banners and interstitials of other networks).
    static inline const std::string NATIVE_ADS_ID = "com.zarve.nativeads";

    // Ad requests made since the game started, of every kind.
    static inline std::int32_t adCount = 0;
    // The base address of the ad server's scripts, ending in "/" (a setting; no default).
    static inline std::string baseAddress;

    ZarveAdServerMobile(std::int32_t gameId, std::string chartboostAppId, std::string chartboostAppSig,
                        std::int32_t iosAppId, std::string qrAdId, std::string admobInterstitialId,
                        std::string admobBannerId);
    ~ZarveAdServerMobile();
    ZarveAdServerMobile(const ZarveAdServerMobile&) = delete;
    ZarveAdServerMobile& operator=(const ZarveAdServerMobile&) = delete;

    // ---- requests ----
    // Keeps the advertising id and its digest, and reports the install while it is still due.
    void setMac(const std::string& id);
    std::string getMac() const;
    // One ad list of a kind: "mobile" (full-screen), "mobile300x250", "mobile100x100" (the icon strip) or
    // "webqr"; shown in the parent.
    void loadAdInformation(platform::DisplayObjectContainer* parent, Func pauseFunc, Func resumeFunc,
                           const std::string& location, const std::string& kind, double spacing = 20);
    void loadMoreGames(Func pauseFunc, Func continueFunc);

    // ---- displays ----
    void next300x250Ad();
    void prev300x250Ad();
    void nextQRAd();
    void prevQRAd();
    void closeMobileAdQR();
    void updateMobileAdQRPosition(double x, double y);
    void setAdBarPos(std::int32_t x, std::int32_t y);
    void hideAdBar();
    void displayAdBar(platform::DisplayObjectContainer* parent);
    void loadBannerAd(std::int32_t position);
    void showBannerAd();
    void hideBannerAd();
    void destroyBannerAd();

    // ---- what is up ----
    std::int32_t fullscreenProvider() const { return fullscreenProvider_; }
    std::int32_t moregamesProvider() const { return moregamesProvider_; }
    std::int32_t adID() const { return adID_; }
    double spacing() const { return spacing_; }
    int index300x250() const { return m300x250Index_; }
    int indexQR() const { return qrIndex_; }
    int count300x250() const { return count300x250_; }
    // The backdrop that is up, the close cross while it is up, and the picture of each slot (or null).
    const platform::DisplayObject* backdropUp() const { return backdropUp_.get(); }
    const platform::DisplayObject* closeButton() const;
    const platform::Image* fullScreenImage() const { return fullScreen_.image.get(); }
    const platform::Image* image300x250() const { return m300x250_.image.get(); }
    const platform::Image* imageQR() const { return qr_.image.get(); }
    // The icons of the strip by index (null where none arrived) and their click addresses.
    const std::vector<std::shared_ptr<platform::Sprite>>& adBarIcons() const { return icons_; }
    const std::vector<std::string>& adBarClickURLs() const { return iconClickURLs_; }

private:
    struct Entry {
        std::string imageURL; // decoded; "" when the server's text was no address
        std::string clickURL;
    };
    // One kind of picture: where it goes, the picture up there and its own click address.
    struct Slot {
        std::weak_ptr<platform::DisplayObjectContainer> parent;
        std::shared_ptr<platform::Image> image;
        std::string clickURL;
        platform::ListenerId clickListener = 0;
        std::uint64_t generation = 0; // of the latest picture asked for
    };
    enum class Kind { FullScreen = 0, QR = 1, M300x250 = 2, AdBar = 3, MoreGames = 4 };

    // requests
    void sendInstallReport();
    void requestAds(Kind kind, const std::string& platformText, const std::string& location);
    void onAdReply(Kind kind, std::uint64_t serial, const std::string& reply);
    void onAdFailure(const std::string& errorId);
    void dataLoaded(const std::string& reply, std::uint64_t serial);
    void listDataLoaded(Kind kind, const std::string& reply);
    void mgDataLoaded(const std::string& reply);
    void armTimeout();
    void stopTimeout();
    std::string script(const std::string& name) const;
    std::string sentDigest() const;
    void openClickOut(const std::string& clickURL) const;
    // displays
    void buildCloseButton();
    void showAd(std::int32_t provider, const Entry& entry, Kind slot, std::uint64_t serial);
    void placeFullScreen(platform::TexturePtr picture, const std::string& clickURL);
    void placeSmall(Slot& slot, platform::TexturePtr picture, const std::string& clickURL);
    void removeSlotImage(Slot& slot);
    void closeAd(bool fromClick);
    void step(Kind kind, int by);
    void tick();
    void showAdBar();
    void onIconLoaded(std::size_t i, platform::TexturePtr picture);
    void makeIconClickable(std::size_t i);
    void dropIconClick(std::size_t i);
    void startPulse();
    void stopPulse();
    void updateAdBar();
    void setupNativeAds();
    void onNativeStatus(const platform::NativeStatus& status);

    platform::OwnerToken token_ = platform::makeOwnerToken();
    double gameID_;
    std::string chartboostAppId_;
    std::string chartboostAppSig_;
    std::string qrCodeAdID_;
    std::string admobInterstitialId_;
    std::string macAddress_ = "notset";
    std::string md5MacAddress_ = "notset";

    std::uint64_t requestSerial_[5] = {};
    std::uint64_t lastSerial_ = 0;   // of the latest ad request of any kind
    std::uint64_t closedSerial_ = 0; // ad requests up to this one were closed
    std::uint64_t moreGamesSerial_ = 0;
    platform::TimerId timeout_ = 0;
    platform::TimerId mgtimeout_ = 0;
    platform::TimerId rotationTimer_ = 0;

    std::int32_t fullscreenProvider_ = CHARTBOOST;
    std::int32_t moregamesProvider_ = APPLOVIN;
    std::int32_t adID_ = 0;
    std::vector<Entry> qrAds_;
    bool qrLoaded_ = false;
    int qrIndex_ = 0;
    std::vector<Entry> m300x250Ads_;
    bool m300x250Loaded_ = false;
    int m300x250Index_ = 0;
    int count300x250_ = 0;
    std::vector<Entry> m100x100Ads_;
    std::string location_;
    Func pauseFunc_;
    Func resumeFunc_;
    Func continueFunc_;

    // The black backdrop of the latest full-screen request (made anew by each), and the one that is up.
    std::shared_ptr<platform::Sprite> fullBack_;
    double fullBackW_ = 0;
    double fullBackH_ = 0;
    std::shared_ptr<platform::Sprite> backdropUp_;
    platform::ListenerId backdropPress_ = 0;
    std::shared_ptr<platform::Image> mcX_;
    std::weak_ptr<platform::DisplayObjectContainer> fullScreenParent_;
    Slot fullScreen_;
    Slot qr_;
    Slot m300x250_;
    double adMCInitPosX_ = 0;
    double adMCInitPosY_ = 0;

    std::weak_ptr<platform::DisplayObjectContainer> adBarParent_;
    platform::ListenerId pulseListener_ = 0;
    std::weak_ptr<platform::DisplayObjectContainer> pulseParent_;
    std::vector<std::shared_ptr<platform::Sprite>> icons_;
    std::vector<platform::ListenerId> iconClicks_;
    std::vector<std::string> iconClickURLs_;
    std::vector<std::uint64_t> iconLoads_; // the generation of each icon's latest load
    std::uint64_t iconGeneration_ = 0;
    std::int32_t adBarX_ = 0;
    std::int32_t adBarY_ = 0;
    double spacing_ = 20;
    double adBarRad_ = 0;

    connectors::NativeContext nativeAds_;
    bool iAdReady_ = false;
    bool adMobReady_ = false;
};
