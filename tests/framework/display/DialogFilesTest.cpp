// Every dialog file built as the game builds it: nothing overlaps but what is meant to lie over
// something else, everything stays inside the frame, every text fits its box at its own size, and a
// picture of each is drawn over the test card (build/test/dialog_shots/NAME.png) for a person to look at,
// in which every control shows inside its own box.
#include "framework/display/zelDialog.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelCheckBox.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelSlider.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/embed/Embedded.h"
#include "platform/input/TextInput.h"
#include "platform/runtime/NativeStage.h"
#include "src/testcard/cTestCard.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

const char* const kFiles[] = {"paused",
                              "get_coins",
                              "store",
                              "gdpr",
                              "options",
                              "rescue_time_dialog",
                              "rescue_cards_dialog",
                              "out_of_coins",
                              "powerup_choice",
                              "level_complete",
                              "dailyfree",
                              "get_coins_new",
                              "store2"};

// Pairs that lie over each other on purpose: a mark over its offer, the tab marker over its tab, the lock
// over the card back, and the free-play row that is only ever shown instead of the reward-video row.
const std::set<std::pair<std::string, std::string>> kMeantToOverlap = {
    {"videoNot", "fcVideo"},          {"videoNot", "videoBonus"},
    {"videoNot", "btnGoVideo"},       {"surveyNot", "fcSurvey"},
    {"surveyNot", "surveyBonus"},     {"surveyNot", "btnGoSurvey"},
    {"tab_overlay", "coins"},         {"lock", "back"},
    {"checkBoxFreePlay", "checkBox"}, {"freePlayText", "rewardText"},
    {"btnWhatFreePlay", "btnWhat"},
};

struct Control {
    std::string id;
    platform::Rect r;
};

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool meant(const std::string& a, const std::string& b) {
    return kMeantToOverlap.count({a, b}) > 0 || kMeantToOverlap.count({b, a}) > 0;
}

std::vector<Control> controlsOf(zelDialog& d) {
    const auto* space = d.containerSprite().get();
    std::vector<Control> out;
    for (const auto& b : d.buttons()) {
        out.push_back({b->identifier, b->bounds(space)});
    }
    for (const auto& t : d.texts()) {
        out.push_back({t->identifier, {t->x(), t->y(), t->width(), t->height()}});
    }
    for (const auto& c : d.checkBoxes()) {
        out.push_back({c->checkBoxName, c->bounds(space)});
    }
    for (const auto& s : d.sliders()) {
        out.push_back({s->sliderName, s->bounds(space)});
    }
    for (const auto& i : d.images()) {
        out.push_back({i->identifier, i->bounds(space)});
    }
    return out;
}

double fittedSize(const std::string& text, double w, double h, int size) {
    return fittedSize(cFontManager::getStandardFont(), text, w, h, size);
}

class DialogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        loadGameArt();
        cLanguage::init("english");
        zelDialog::standardButton = "btnStandard";
        zelDialog::standardButtonOver = "btnStandard_over";
        zelDialog::standardButtonDown = "btnStandard_down";
        zelDialog::bUseTrackEnds = true;
    }
    static std::shared_ptr<zelDialog> load(const char* name) {
        return zelDialog::load(platform::embedded::text(std::string("dialogs/") + name + ".xml"), nullptr,
                               cFontManager::getStandardFont(), cFontManager::fntStandardHalf.get());
    }
};

TEST_F(DialogFiles, EveryFileKeepsItsStatedSizeWithTheGamesFrameTiles) {
    for (const char* name : kFiles) {
        const auto data = zelDialogData::parse(platform::embedded::text(std::string("dialogs/") + name + ".xml"));
        auto d = load(name);
        EXPECT_EQ(d->frameWidth(), data.width) << name;
        EXPECT_EQ(d->frameHeight(), data.height) << name;
    }
}

TEST_F(DialogFiles, NothingOverlapsAndEverythingStaysInsideTheFrame) {
    for (const char* name : kFiles) {
        auto d = load(name);
        const auto controls = controlsOf(*d);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& a = controls[i];
            const bool tab = std::string(name).starts_with("store") && a.r.y < 0;
            if (!tab) {
                EXPECT_GE(a.r.x, 0) << name << ": " << a.id;
                EXPECT_GE(a.r.y, 0) << name << ": " << a.id;
                EXPECT_LE(a.r.x + a.r.width, d->frameWidth()) << name << ": " << a.id;
                EXPECT_LE(a.r.y + a.r.height, d->frameHeight()) << name << ": " << a.id;
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& b = controls[j];
                if (overlap(a.r, b.r) && !meant(a.id, b.id)) {
                    ADD_FAILURE() << name << ": " << a.id << " overlaps " << b.id;
                }
            }
        }
    }
}

// Of the pairs that lie over each other on purpose, the first must be drawn above the second: a mark that
// lay under what it marks would never be seen.
TEST_F(DialogFiles, WhatLiesOverSomethingIsDrawnAboveIt) {
    struct Above {
        const char* file;
        const char* top;
        const char* below;
    };
    const Above cases[] = {
        {"options", "lock", "back"},
        {"get_coins", "videoNot", "fcVideo"},
        {"get_coins", "videoNot", "btnGoVideo"},
        {"get_coins", "surveyNot", "fcSurvey"},
        {"get_coins", "surveyNot", "btnGoSurvey"},
        {"store", "tab_overlay", "coins"},
    };
    for (const auto& c : cases) {
        auto d = load(c.file);
        const auto& container = *d->containerSprite();
        auto indexOf = [&](const std::string& id) {
            for (const auto& child : container.children()) {
                const auto* button = dynamic_cast<const zelButton*>(child.get());
                const auto* image = dynamic_cast<const zelImage*>(child.get());
                if ((button && button->identifier == id) || (image && image->identifier == id)) {
                    return container.getChildIndex(child.get());
                }
            }
            return -1;
        };
        const int top = indexOf(c.top), below = indexOf(c.below);
        ASSERT_GE(top, 0) << c.file << ": " << c.top;
        ASSERT_GE(below, 0) << c.file << ": " << c.below;
        EXPECT_GT(top, below) << c.file << ": " << c.top << " is drawn under " << c.below;
    }
}

// What the owners write into their dialogs before the player sees them, with values of the tuning table
// and the longest kind the game passes.
struct OwnerText {
    const char* file;
    const char* id;
    std::string text;
    bool button = false;
};

std::vector<OwnerText> ownerTexts() {
    auto t = [](const char* key, auto... args) { return cLanguage::getText(key, args...); };
    return {
        {"get_coins", "btnGoVideo", t("go"), true},
        {"get_coins", "btnGoSurvey", t("go"), true},
        {"get_coins", "videoBonus", "170 Coins!"},
        {"get_coins", "surveyBonus", "1,000 Coins\n+1 Diamonds!"},
        {"store", "coins", t("coins"), true},
        {"store", "diamonds", t("diamonds"), true},
        {"store", "cards", t("cards"), true},
        {"out_of_coins", "price", "Not Found"}, // the desktop has no store to price the pack
        {"out_of_coins", "coins", "x 19,000"},
        {"powerup_choice", "btnYes", t("yes"), true},
        {"powerup_choice", "btnNo", t("no"), true},
        {"powerup_choice", "header", t("reveal_cards")},
        {"powerup_choice", "description", t("revealed")},
        {"powerup_choice", "cost", "x2,800"},
        {"level_complete", "level_complete", t("level_complete", 12)},
        {"level_complete", "points", t("great_job")},
        {"level_complete", "description", t("coins_earned", "1,250")},
        {"dailyfree", "freebody",
         [&] {
             std::string body = t("freebody");
             body.replace(body.find("[freecoins]"), 11, "250");
             return body;
         }()},
        {"rescue_cards_dialog", "paid_reward", "+ " + t("rCards", 24)},
        {"rescue_cards_dialog", "coins_cost", t("rCost", 1200)},
        {"rescue_time_dialog", "paid_reward", t("rTime", 45)},
        {"rescue_time_dialog", "coins_cost", t("rCost", 500)},
    };
}

void fillAsTheirOwnersDo(const std::string& name, zelDialog& d) {
    for (const auto& o : ownerTexts()) {
        if (name == o.file) {
            o.button ? d.updateButtonText(o.text, o.id) : d.updateText(o.text, o.id);
        }
    }
}

// Texts that their owners fill before the dialog shows: the file's own text must fit, and so must what
// the owner writes there.
const std::set<std::string> kFilledByOwner = {"coins",  "price",       "cost",       "header",     "description",
                                              "points", "paid_reward", "coins_cost", "videoBonus", "surveyBonus"};

TEST_F(DialogFiles, EveryTextFitsItsBoxAtItsOwnSize) {
    for (const char* name : kFiles) {
        const auto data = zelDialogData::parse(platform::embedded::text(std::string("dialogs/") + name + ".xml"));
        auto d = load(name);
        for (std::size_t i = 0; i < d->texts().size(); ++i) {
            const auto& t = d->texts()[i];
            const int size = data.texts[i].fontsize;
            const std::string& text = kFilledByOwner.count(t->identifier) ? data.texts[i].text : t->currentText;
            EXPECT_EQ(fittedSize(text, t->width(), t->height(), size), size)
                << name << ": " << t->identifier << " \"" << text << "\"";
        }
        fillAsTheirOwnersDo(name, *d);
        for (std::size_t i = 0; i < d->texts().size(); ++i) {
            const auto& t = d->texts()[i];
            const int size = data.texts[i].fontsize;
            EXPECT_EQ(fittedSize(t->currentText, t->width(), t->height(), size), size)
                << name << ": " << t->identifier << " \"" << t->currentText << "\"";
        }
        for (const auto& b : d->buttons()) {
            if (b->currentText.empty()) {
                continue;
            }
            // The caption box is size + 4 high, so a caption may lose a point to the line height; a long one
            // shrinks further along its one line, but must still read at 16 units or more on screen.
            const auto box = b->textBounds();
            const double fitted = fittedSize(b->currentText, box.width, box.height, b->currentSize);
            EXPECT_GE(fitted * b->scaleY(), 16)
                << name << ": button " << b->identifier << " \"" << b->currentText << "\" drawn at " << fitted;
            // A caption reads as one phrase: it is never broken over two lines where one would hold it.
            if (b->currentText.find('\n') == std::string::npos) {
                const auto drawn = b->caption()->bounds(b->caption().get());
                EXPECT_LT(drawn.height, 1.5 * fitted)
                    << name << ": button " << b->identifier << " \"" << b->currentText << "\" takes two lines";
            }
        }
    }
}

// A control as the picture shows it: its node and its box on the stage.
struct Drawn {
    std::string id;
    platform::DisplayObject* node;
    platform::Rect box;
};

platform::Rect onStage(const platform::DisplayObject& space, const platform::Rect& r) {
    const auto a = space.localToGlobal({r.x, r.y});
    const auto b = space.localToGlobal({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::vector<Drawn> drawnControls(zelDialog& d, const platform::DisplayObject& stage) {
    const auto& space = *d.containerSprite();
    std::vector<Drawn> out;
    auto add = [&](const std::string& id, platform::DisplayObject& node) {
        if (node.visible()) {
            out.push_back({id, &node, node.bounds(&stage)});
        }
    };
    for (const auto& b : d.buttons()) {
        add(b->identifier, *b);
    }
    for (const auto& c : d.checkBoxes()) {
        add(c->checkBoxName, *c);
    }
    for (const auto& s : d.sliders()) {
        add(s->sliderName, *s);
    }
    for (const auto& i : d.images()) {
        add(i->identifier, *i);
    }
    for (const auto& t : d.texts()) {
        if (t->visible() && !t->currentText.empty()) { // a text is drawn inside its box, not its glyphs' bounds
            out.push_back({t->identifier, t.get(), onStage(space, {t->x(), t->y(), t->width(), t->height()})});
        }
    }
    return out;
}

// Inside the rectangle grown by a few pixels for the smoothed edges of scaled pictures and glyphs.
bool near(const platform::Rect& r, int x, int y) {
    constexpr double e = 3;
    const platform::Rect grown{r.x - e, r.y - e, r.width + 2 * e, r.height + 2 * e};
    return grown.contains(x + 0.5, y + 0.5);
}

// Each dialog drawn over the test card as its owner shows it, saved for a person to look at, and checked:
// it draws nothing outside its frame but its controls (the store's tabs stand above the frame), every
// visible control shows something inside its own box, and no picture is missing (the placeholder's magenta).
TEST_F(DialogFiles, APictureOfEachOverTheTestCard) {
    const std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "dialog_shots";
    std::filesystem::create_directories(dir);
    platform::NativeStage::instance().reset(1024, 600);
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        platform::Engine engine(platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); });
        engine.setViewPort({0, 0, 1024, 600});
        ASSERT_TRUE(engine.createSoftwareContext());
        auto card = std::make_shared<cTestCard>();
        engine.stage().addChild(card);
        card->init();
        engine.render();
        const auto cardAlone = engine.readPixels();
        auto d = load(name);
        fillAsTheirOwnersDo(name, *d);
        for (const char* never : {"checkBoxFreePlay", "freePlayText", "btnWhatFreePlay"}) { // as the options show it
            d->setButtonVisibility(never, false);
            d->setImageVisibility(never, false);
            if (auto box = d->getCheckBoxPointer(never)) {
                box->setVisible(false);
            }
            if (auto text = d->getTextPointer(never)) {
                text->setVisible(false);
            }
        }
        d->setX(512);
        d->setY(300 + (std::string(name).starts_with("store") ? 24 : 0));
        engine.stage().addChild(d);
        engine.render();
        const auto pixels = engine.readPixels();
        ASSERT_EQ(pixels.width, cardAlone.width);
        ASSERT_EQ(pixels.height, cardAlone.height);
        EXPECT_TRUE(pixels.savePng((dir / (std::string(name) + ".png")).string()));

        const auto controls = drawnControls(*d, engine.stage());
        const auto frame = onStage(*d->containerSprite(), {0, 0, double(d->frameWidth()), double(d->frameHeight())});
        int stray = 0, placeholder = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                placeholder += (pixels.pixel(x, y) & 0xFFFFFFu) == 0xFF00FFu ? 1 : 0;
                if (pixels.pixel(x, y) == cardAlone.pixel(x, y) || near(frame, x, y)) {
                    continue;
                }
                const bool inAControl =
                    std::any_of(controls.begin(), controls.end(), [&](const Drawn& c) { return near(c.box, x, y); });
                if (!inAControl && stray++ == 0) {
                    ADD_FAILURE() << "drawn outside the frame and every control at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(stray, 0);
        EXPECT_EQ(placeholder, 0);

        for (const auto& c : controls) {
            c.node->setVisible(false);
        }
        engine.render();
        const auto bare = engine.readPixels();
        for (const auto& c : controls) {
            c.node->setVisible(true);
            const int left = std::max(0, int(c.box.x)), right = std::min(pixels.width, int(c.box.x + c.box.width));
            const int top = std::max(0, int(c.box.y)), bottom = std::min(pixels.height, int(c.box.y + c.box.height));
            int shown = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    shown += pixels.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
                }
            }
            // A tenth of its box at least, on the screen: a caption or a picture, not a stray pixel at its edge.
            EXPECT_GT(shown, 0) << c.id << " shows nothing";
            EXPECT_GE(shown, (right - left) * (bottom - top) / 10) << c.id << " shows little in its box";
        }
    }
}

TEST_F(DialogFiles, APictureOfTheInputBoxWithTextTyped) {
    const std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "dialog_shots";
    std::filesystem::create_directories(dir);
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); });
    engine.setViewPort({0, 0, 1024, 600});
    ASSERT_TRUE(engine.createSoftwareContext());
    auto card = std::make_shared<cTestCard>();
    engine.stage().addChild(card);
    card->init();
    zelDialog::setDefaults(11, 10, 11, 10, 0xFF000000u, 0.95);
    auto closed = std::make_shared<zelDialog>(424, 368);
    closed->setX(260);
    closed->setY(300);
    closed->setHeader(cLanguage::getText("enter_code"), cFontManager::getStandardFont(), 42);
    closed->enableInputBox(0, 0, cLanguage::getText("enter_here"));
    engine.stage().addChild(closed);
    auto open = std::make_shared<zelDialog>(424, 368);
    open->setX(764);
    open->setY(300);
    open->setHeader(cLanguage::getText("enter_code"), cFontManager::getStandardFont(), 42);
    open->enableInputBox(0, 0, cLanguage::getText("enter_here"));
    engine.stage().addChild(open);
    zelEvent down(zelEvent::MOUSE_DOWN, true);
    open->inputPlaceholder()->dispatchEvent(down);
    platform::textinput::deliver("SAND-2026");
    engine.render();
    EXPECT_EQ(open->getInputName(), "SAND-2026");
    EXPECT_TRUE(engine.readPixels().savePng((dir / "input_box.png").string()));
    open->destroy();
    closed->destroy();
}

} // namespace
