/*
 * Draws a creature as a frame clip centred on its node and, once showHealth has been called, a
 * health bar below it. Place, turn and alpha come from a cCreature in show, which also steps the
 * animation. Every bar is painted in one static bitmap, which holds just the last bar drawn, so
 * showHealth draws and hands over the pixels in one go.
 */
#include "src/scenes/map/cSpider.h"

#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"
#include "src/scenes/map/cCreature.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr int kInset = 2;
constexpr int kRedWidth = cSpider::BAR_WIDTH - 2 * kInset;
constexpr int kRedHeight = cSpider::BAR_HEIGHT - 2 * kInset;

} // namespace

platform::Bitmap cSpider::behindHealthBar;

cSpider::cSpider(std::string_view linkage, double fps, double scale)
    : zelFrameClip(linkage, fps, true), linkage_(linkage) {
    if (linkage_ == "beetle") {
        pictureScaleX_ = BEETLE_SCALE_X;
        pictureScaleY_ = BEETLE_SCALE_Y;
    }
    setScaleX(scale);
    setScaleY(scale);
    image->setScaleX(pictureScaleX_);
    image->setScaleY(pictureScaleY_);
    // Centres the first picture at once, before any show.
    update(0);
    play();
}

void cSpider::update(double dt) {
    // The base steps first, so the centring uses the size of the frame now shown.
    zelFrameClip::update(dt);
    // The frame is centred at its drawn size.
    image->setX(-image->width() * pictureScaleX_ / 2);
    image->setY(-image->height() * pictureScaleY_ / 2);
}

cSpider::~cSpider() = default;

const platform::Bitmap& cSpider::drawBar(double share) {
    if (behindHealthBar.empty()) {
        behindHealthBar = platform::Bitmap(BAR_WIDTH, BAR_HEIGHT, kBlack);
    }
    // Wipes the red of the previous drawing; otherwise a shorter bar would keep the end of a
    // longer one.
    behindHealthBar.fillRect(0, 0, BAR_WIDTH, BAR_HEIGHT, kBlack);
    const int red = static_cast<int>(std::lround(kRedWidth * std::clamp(share, 0.0, 1.0)));
    if (red > 0) {
        behindHealthBar.fillRect(kInset, kInset, red, kRedHeight, kRed);
    }
    return behindHealthBar;
}

void cSpider::showHealth(std::int32_t health, std::int32_t maxHealth) {
    // Guards the division below; an existing bar keeps its last picture.
    if (maxHealth <= 0) {
        return;
    }
    // Health below zero counts as empty; 30 of 40 gives 0.75, so 72 of the 96 red pixels.
    const double share = static_cast<double>(std::max(health, 0)) / maxHealth;
    barRed_ = static_cast<int>(std::lround(kRedWidth * std::clamp(share, 0.0, 1.0)));
    const platform::Bitmap& pixels = drawBar(share);
    if (!healthBar) {
        healthBar = std::make_shared<zelImage>(zelTexture::fromBitmapData(pixels));
        // Under the creature's middle: a third of a spider's width lower, half a beetle's height; the
        // holder is inside the scaled creature, so the bar is drawn at the creature's scale.
        const double below = linkage_ == "beetle" ? image->height() * pictureScaleY_ / 2 : image->width() / 3;
        // For a beetle picture 100 high, below is 30, so the bar's top lands at 23.
        healthBar->setX(-BAR_WIDTH / 2.0);
        healthBar->setY(-BAR_HEIGHT / 2.0 + below);
        healthBar->setAlpha(BAR_ALPHA);
        sprHealth = std::make_shared<zelSprite>();
        sprHealth->addChild(healthBar);
        addChild(sprHealth);
        return;
    }
    if (const auto& texture = healthBar->zeltexture(); texture && texture->textureData) {
        texture->textureData->updatePixels(pixels);
    }
}

void cSpider::show(const cCreature& creature, double dt) {
    setX(creature.x());
    setY(creature.y());
    setRotation(creature.rotation());
    setAlpha(creature.alpha());
    update(dt);
    if (sprHealth) {
        // The holder is a child of the turned node, so the opposite angle cancels the turn.
        sprHealth->setRotation(-creature.rotation());
    }
}

void cSpider::destroySpider() {
    if (sprHealth) {
        sprHealth->removeFromParent();
        // With both pointers dropped hasBar is false, and show no longer touches the holder.
        sprHealth = nullptr;
        healthBar = nullptr;
    }
    destroySprite();
}
