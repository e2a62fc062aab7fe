#pragma once
// The main menu: the first scene after start and the hub the other screens return to. It leads to the
// three modes and the help pages, asks before quitting, and is where the once-a-run and once-a-day notices
// reach the player (the important toggle box, the daily bonus, the surprise bonus, the card-backs notice). It
// also counts the hidden five taps that bring up the chest.
#include "src/common/cStandardScene.h"

#include <cstdint>
#include <memory>
#include <string>

class zelButton;
class zelDialog;
class zelSprite;

class cMenu : public cStandardScene {
public:
    // The price in US cents of the store purchase started last (the shop's crediting keeps it).
    static std::int32_t& US_PRICE;
    // The game about to be played was chosen through Adventure.
    static bool bAdventureMode;

    cMenu();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void update(double dt) override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    bool isMainMenu() const override { return true; }
    bool playsMenuMusic() const override { return true; }
    bool holdsPause() const override;

    // The share icons of the contexts that have them (none on this desktop build).
    static void displaySocialIcons();
    static void shareToFB(const platform::Event* event = nullptr);
    static void shareToTwitter(const platform::Event* event = nullptr);
    // The share links, or "" while no share host is set.
    static std::string facebookShareAddress(double random);
    static std::string twitterShareAddress();
    // The share links' escape, over code points: letters, digits and @ * _ + - . / stay, others are %XX, or
    // %uXXXX above 255.
    static std::string escape(std::string_view text);
    // The free-play-day badge, from iFreePlayDayButtonStatus of cMain.
    void setupFreePlayButton();
    // The hidden corner: a touch there counts towards the chest.
    static bool isHiddenTap(double x, double y);

    // The daily-bonus dialog, while it is open.
    const std::shared_ptr<zelDialog>& bonusDialog() const { return bonusDialog_; }
    bool bTryCardNotification = true;

private:
    void showQuitQuestion();
    void showDailyBonus(std::int32_t amount);
    void closeDailyBonus();
    // The notices, at most one a frame; true when one was started.
    bool startNotice();

    std::shared_ptr<zelDialog> bonusDialog_;
    bool bonusOpen_ = false;
    std::shared_ptr<zelButton> btnFPD;
    std::shared_ptr<zelSprite> fpdHolder;
};
