/*
 * Draws a test picture in two stages and then keeps it moving. The constructor needs no fonts: it
 * lays down the grid and the generated cards. init loads the fonts if they are missing, then adds
 * labels, atlas pictures and widgets on top. update turns the small card, polls the widgets and
 * drives the sound. Children are drawn in the order they are added, so the order of the calls is
 * also the stacking.
 */
#include "src/testcard/cTestCard.h"

#include "framework/display/zelBlendMode.h"
#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelQuad.h"
#include "framework/display/zelSlider.h"
#include "framework/sound/zelSound.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/DebugLog.h"
#include "platform/store/LocalStore.h"
#include "src/audio/cSoundManager.h"

#include <cmath>
#include <string>

namespace {
constexpr std::uint32_t kSand = 0x3a2a1a;
constexpr std::uint32_t kLine = 0x5e4a30;
constexpr std::uint32_t kGold = 0xd4a64a;
constexpr std::uint32_t kLapis = 0x2f5aa8;
constexpr int kCardArea = 451; // the card area is the top 451 units, the menu strip the rest

std::shared_ptr<zelQuad> bar(double x, double y, int w, int h, std::uint32_t colour) {
    auto q = std::make_shared<zelQuad>(w, h, colour);
    q->setX(x);
    q->setY(y);
    q->setTouchable(false);
    return q;
}
} // namespace

// The layers are filled from the outside in: a blue base from pixel 1 leaves the margin clear, and
// the face from pixel 5 leaves a 4-pixel blue frame. Colours come in as 24-bit values, so
// 0xff000000 is OR-ed in to make them opaque.
platform::Bitmap cTestCard::cardPixels(std::uint32_t face, std::uint32_t mark) {
    const int w = 89, h = 124;
    platform::Bitmap b(w, h, 0x00000000);
    b.fillRect(1, 1, w - 2, h - 2, 0xff000000 | kLapis);
    b.fillRect(5, 5, w - 10, h - 10, 0xff000000 | face);
    // A sun disc in the middle, and a notch in one corner so that the rotation can be read.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The centre is (44, 61.5), as the height is even. In row 61 dy is -0.5, so x from 27
            // to 61 passes: 17 * 17 + 0.25 is within 324, 18 * 18 + 0.25 is not.
            double dx = x - (w - 1) / 2.0, dy = y - (h - 1) / 2.0;
            if (dx * dx + dy * dy <= 18 * 18) {
                b.setPixel(x, y, 0xff000000 | mark);
            }
        }
    }
    b.fillRect(9, 9, 14, 14, 0xff000000 | mark);
    return b;
}

void cTestCard::addLabel(const char* text, double x, double y, int width, bool numbers) {
    zelBitmapFont* font = numbers ? cFontManager::getFontFor("score") : cFontManager::getStandardFont();
    if (!font) {
        return;
    }
    auto label = std::make_shared<zelQuadBatch>(width, 40, font);
    label->setText(text, "left", "center", numbers ? 20 : 28);
    label->setPos(x, y);
    label->setTouchable(false);
    addChild(label);
}

void cTestCard::addGrid() {
    const int W = zelMain::COMPILE_WIDTH, H = zelMain::COMPILE_HEIGHT;
    addChild(bar(0, 0, W, H, kSand));
    for (int x = 50; x < W; x += 50) {
        // Lines on a multiple of 100 are gold and two units thick, those between are thin and
        // dull: x = 150 leaves a remainder of 50 and gets a thin one. addLabels numbers gold lines
        // only.
        addChild(bar(x, 0, x % 100 == 0 ? 2 : 1, H, x % 100 == 0 ? kGold : kLine));
    }
    for (int y = 50; y < H; y += 50) {
        addChild(bar(0, y, W, y % 100 == 0 ? 2 : 1, y % 100 == 0 ? kGold : kLine));
    }
    addChild(bar(0, kCardArea, W, 3, 0xe07b39)); // torchlight: the top of the menu strip
    // The stage's own edge, so that a screenshot shows where it meets the letterbox.
    addChild(bar(0, 0, W, 4, kLapis));
    addChild(bar(0, H - 4, W, 4, kLapis));
    addChild(bar(0, 0, 4, H, kLapis));
    addChild(bar(W - 4, 0, 4, H, kLapis));
    addChild(bar(W / 2 - 10, H / 2 - 1, 20, 2, 0xffffff));
    addChild(bar(W / 2 - 1, H / 2 - 10, 2, 20, 0xffffff));
}

void cTestCard::addLabels() {
    const int W = zelMain::COMPILE_WIDTH, H = zelMain::COMPILE_HEIGHT;
    // Stops 100 short of the right edge: on a 1024 wide stage the numbers run from 100 to 900 and
    // the line at 1000 has none.
    for (int x = 100; x < W - 100; x += 100) {
        addLabel(std::to_string(x).c_str(), x + 4, 6, 60, true);
    }
    for (int y = 100; y < H; y += 100) {
        addLabel(std::to_string(y).c_str(), 8, y + 2, 60, true);
    }
}

cTestCard::cTestCard() {
    addGrid();
    struct Placed {
        double x, y, degrees, alpha;
        std::uint32_t face, mark;
        bool add;
    };
    const Placed cards[] = {
        {170, 220, -30, 1, 0xf3e6c8, kGold, false}, {330, 200, -10, 1, 0xf3e6c8, 0xb8332e, false},
        {490, 230, 15, 1, 0xf3e6c8, kLapis, false}, {650, 210, 45, 0.5, 0xf3e6c8, kGold, false},
        {810, 230, 90, 1, 0x8a6b3a, kGold, true},
    };
    for (const auto& c : cards) {
        auto img = std::make_shared<zelImage>(zelTexture::fromBitmapData(cardPixels(c.face, c.mark)));
        // The pivot in the middle of the 89 x 124 picture makes x and y the place of its centre
        // and lets it turn on the spot.
        img->setPivotX(89 / 2.0);
        img->setPivotY(124 / 2.0);
        img->setX(c.x);
        img->setY(c.y);
        img->setRotation(c.degrees);
        img->setAlpha(c.alpha);
        if (c.add) {
            img->setBlendMode(zelBlendMode::ADD);
        }
        addChild(img);
    }
    spinner_ = std::make_shared<zelImage>(zelTexture::fromBitmapData(cardPixels(0xf3e6c8, 0x3c8c5a)));
    spinner_->setPivotX(89 / 2.0);
    spinner_->setPivotY(124 / 2.0);
    spinner_->setX(965);
    spinner_->setY(410);
    spinner_->setScale(0.5);
    addChild(spinner_);
}

cTestCard::~cTestCard() {
    // The card opened the sound for its click; it closes it too.
    zelSound::clickFunc = nullptr;
    // sounds_ is null unless addWidgets ran, so the audio is closed only in that case. The manager
    // is destroyed first, while the audio it plays through is still open.
    if (sounds_) {
        sounds_.reset();
        platform::Audio::close();
    }
}

void cTestCard::init() {
    // Fonts that are already loaded are kept. addLabel drops a label that has no font, so this has
    // to come before addLabels.
    if (cFontManager::getStandardFont() == nullptr) {
        cFontManager::init();
    }
    addLabels();
    addLabel("Zendral test card 1024 x 600", 300, 380, 500, false);
    addArt();
    addWidgets();
    gameReady();
}

void cTestCard::addArt() {
    auto picture = [this](const std::string& name, double x, double y, platform::DisplayObjectContainer& to) {
        auto img = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(name));
        img->setX(x);
        img->setY(y);
        to.addChild(img);
        return img;
    };
    // Face pieces placed as a card lays them out: value in the middle, suits in two corners (the lower one
    // upside down), court pictures in the other two.
    struct Face {
        const char* value;
        const char* suit;
        const char* court;
    };
    const Face faces[] = {{"red_ace_number", "heart", nullptr},     {"ten_number", "spades", nullptr},
                          {"red_queen_number", "diamond", "queen"}, {"king_number", "clubs", "king"},
                          {"joker", "joker_text", nullptr},         {"red_seven_number", "heart", nullptr}};
    double x = 40;
    for (const Face& f : faces) {
        auto card = std::make_shared<platform::Sprite>();
        auto base = picture("card.png", 0, 0, *card);
        const double W = base->width(), H = base->height();
        auto value = picture(f.value, 0, 0, *card);
        value->setX(W / 2 - value->width() / 2);
        value->setY(H / 2 - value->height() / 2);
        if (f.court) {
            picture(f.court, 3, 3, *card);
            // Turned by 180 degrees about its own origin, the picture reaches up and left from (W
            // - 3, H - 3), which puts it inside the lower right corner.
            picture(f.court, W - 3, H - 3, *card)->setRotation(180);
        }
        const double s = std::string(f.suit) == "joker_text" ? 1 : 0.85;
        auto top = picture(f.suit, 0, 3, *card);
        top->setX(W - top->width() - 3);
        top->setScale(s);
        auto bottom = picture(f.suit, 3, H - 3, *card);
        bottom->setScaleX(s);
        // A negative vertical scale flips the picture upwards from its origin at H - 3, so it lies
        // inside the card instead of below it.
        bottom->setScaleY(-s);
        card->setX(x);
        card->setY(462);
        addChild(card);
        // The step after 240 is wider, so the cards stand at 40, 140, 240, 540, 640 and 740.
        x += x == 240 ? 300 : 100;
    }
    picture("back3", 850, 462, *this);
    // Starts 4 units up and left of the card back and is added after it, so it is drawn over it.
    picture("golden_card", 846, 458, *this);
    const struct {
        zelBitmapFont* font;
        const char* text;
        double x, y;
    } lines[] = {
        {cFontManager::getStandardFont(), "Coin Shop \u2013 \u201cCards\u201d \u00a9 2026", 560, 286},
        {cFontManager::getFontFor("helpText"), "Clear the rows of the pyramid before the torches go out.", 560, 326},
        {cFontManager::getFontFor("coins"), "12,345 x2 +50 3:05", 110, 326}};
    for (const auto& l : lines) {
        auto label = std::make_shared<zelQuadBatch>(440, 36, l.font);
        label->setText(l.text, "left", "center");
        label->setPos(l.x, l.y);
        addChild(label);
    }
}

void cTestCard::addWidgets() {
    sounds_ = std::make_unique<cSoundManager>();
    sounds_->loadSfx({"mouse_click", "0.6"});
    // The handler captures nothing and looks the manager up at each click, so a click while there
    // is none is silent.
    zelSound::clickFunc = [](const std::string&) {
        if (cSoundManager::instance) {
            cSoundManager::instance->playSfx("mouse_click");
        }
    };
    button_ = zelButton::createButton(
        "Press me", "btnTestCard", cFontManager::getStandardFont(),
        [this](const std::string& id) {
            ++presses_;
            platform::debugLog("test card: " + id + " pressed " + std::to_string(presses_));
        },
        40, 64, "btnStandard", "btnStandard_over", "btnStandard_down", this);
    checkBox_ = std::make_shared<zelCheckBox>("chkTestCard", 330, 96, "check_mark", "check_box");
    // The box keeps its state from the last run, saved like the game's toggles: set now, written at the end.
    checked_ = platform::LocalStore::open("testcard")->flag("checked", true);
    // updateWidgets compares the box with checked_ to notice a change, so both start equal and an
    // untouched box causes no write.
    checkBox_->setChecked(checked_);
    addChild(checkBox_);
    slider_ = std::make_shared<zelSlider>();
    slider_->sliderName = "sldTestCard";
    slider_->bUseTrackEnds = true;
    slider_->setX(slider_->init(600, 820, 96, "ThumbTracker", "SlideTrack") + 600);
    slider_->SetPosition(0.5);
    addChild(slider_);
    status_ = std::make_shared<zelQuadBatch>(160, 64, cFontManager::getStandardFont());
    status_->setPos(850, 64);
    status_->setTouchable(false);
    addChild(status_);
}

void cTestCard::updateWidgets() {
    // The slider is null until addWidgets has run, and it stands for the other widgets too, so an
    // update before init leaves them alone.
    if (!slider_) {
        return;
    }
    const bool sliding = slider_->updateSliderPosition();
    const int percent = static_cast<int>(std::lround(slider_->GetPosition() * 100));
    // True only in the frame where the sliding ends, so one drag logs one line with its final
    // value, such as 67% for a position of 0.667.
    if (sliding_ && !sliding) {
        platform::debugLog("test card: slider at " + std::to_string(percent) + "%");
    }
    sliding_ = sliding;
    if (checkBox_->isChecked() != checked_) {
        checked_ = checkBox_->isChecked();
        platform::debugLog(std::string("test card: check box ") + (checked_ ? "on" : "off"));
        platform::LocalStore::open("testcard")->set("checked", checked_);
    }
    // The label's text is made again only when what it says changes: a steady frame allocates nothing.
    if (presses_ != shownPresses_ || checked_ != shownChecked_ || percent != shownPercent_) {
        // shownPresses_ starts at -1 while presses_ starts at 0, so the first call gets here and
        // fills the label.
        shownPresses_ = presses_;
        shownChecked_ = checked_;
        shownPercent_ = percent;
        status_->setText("Taps " + std::to_string(presses_) + "\nBox " + (checked_ ? "on" : "off") + "  " +
                             std::to_string(percent) + "%",
                         "left", "center", 24);
    }
}

void cTestCard::update(double dt) {
    if (spinner_) {
        // A quarter turn per unit of dt, wrapped so that the angle stays below 360 however long
        // the card runs: 350 with a dt of 0.2 gives 368 and so 8.
        spinner_->setRotation(std::fmod(spinner_->rotation() + 90 * dt, 360.0));
    }
    updateWidgets();
    if (sounds_) {
        sounds_->update(dt);
    }
}

void cTestCard::pause(platform::Event*, bool) {}

void cTestCard::resume() {}
