#pragma once
// A creature of the action round as the player sees it: the frame animation of a spider ("spider1.png",
// "spider2.png", ...) or of a beetle, centred on its place, and, for a creature alone in its room, a health
// bar under it that stays level however the creature turns. The creature's run, health and blink are
// cCreature's; every frame the round shows one here with show().
#include "framework/display/zelFrameClip.h"
#include "platform/display/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class cCreature;
class zelImage;

class cSpider : public zelFrameClip {
public:
    // The bar's picture: 100 x 14 of black with the red of the health left inside it at (2, 2).
    static constexpr int BAR_WIDTH = 100;
    static constexpr int BAR_HEIGHT = 14;
    static constexpr double BAR_ALPHA = 0.75;
    // Beetles are drawn narrower and shorter than spiders of the same scale.
    static constexpr double BEETLE_SCALE_X = 0.5;
    static constexpr double BEETLE_SCALE_Y = 0.6;

    // A creature of the pictures named `linkage` ("spider" or "beetle") at fps frames a second, scaled. A
    // beetle's further narrowing is its picture's, so the creature's node itself scales evenly and the bar
    // inside it stays a level, undistorted bar whichever way the beetle heads.
    cSpider(std::string_view linkage, double fps, double scale);
    ~cSpider() override;

    const std::string& linkage() const { return linkage_; }
    // The bar of a creature with a health bar (made at the first call), drawn for `health` of `maxHealth`.
    void showHealth(std::int32_t health, std::int32_t maxHealth);
    bool hasBar() const { return healthBar != nullptr; }
    // The red of the bar, in pixels of its picture (96 at full health).
    int barRed() const { return barRed_; }
    const std::shared_ptr<zelImage>& bar() const { return healthBar; }
    const std::shared_ptr<zelSprite>& barHolder() const { return sprHealth; }

    // The creature's size across and along its heading, as drawn (a beetle's narrowing included).
    double horizontalScale() const { return scaleX() * pictureScaleX_; }
    double verticalScale() const { return scaleY() * pictureScaleY_; }
    void update(double dt) override;

    // One frame: the place, turn and alpha of the creature, its frames on by dt, the bar kept level.
    void show(const cCreature& creature, double dt);
    // Untouchable, its bar gone and off the screen.
    void destroySpider();

    // The shared picture of every bar, drawn for a share of the full red (0 to 1).
    static const platform::Bitmap& drawBar(double share);

private:
    std::string linkage_;
    std::shared_ptr<zelSprite> sprHealth;
    std::shared_ptr<zelImage> healthBar;
    int barRed_ = 0;
    double pictureScaleX_ = 1;
    double pictureScaleY_ = 1;
    static platform::Bitmap behindHealthBar;
};
