// Every scene file built as the game builds it: the objects its owner looks up are there, every picture
// it names is in the art, nothing overlaps that shows at the same time, everything stays on the stage,
// every text fits its box at its own size, no label shows a placeholder that nothing fills in, and a picture
// of each, captioned as its owner captions it, is drawn over the stage (build/test/scene_shots/NAME.png) for a
// person to look at, with every caption's words whole on their buttons.
#include "src/common/cSceneManager.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Engine.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/TextFit.h"
#include "tests/support/WordList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

namespace {

struct File {
    const char* name;
    const cSceneObject* xml;
    // Identifiers the owner looks up.
    const char* layers;
    const char* buttons;
    const char* texts;
    // Layers whose contents are shown one at a time (help's pages and categories): objects under two
    // different ones are never on screen together.
    const char* alternatives = "";
    // The captions the owner sets at its start, as "identifier=language key" ("identifier" alone: its own key).
    const char* captions = "";
    // Objects that share one place because the owner shows only one of them, as "first|second".
    const char* onePlace = "";
};

std::vector<File> files() {
    return {
        {"menu", &cSceneData::menuXML, "spriteLayer interfaceLayer bonusHolder",
         "btnOptions btnShopCoinsDirect btnShopCoins btnShopDiamonds btnClassic btnLayouts btnAdventure btnHelp "
         "btnMore btnScores btnQuit btnBonus",
         "coins diamonds", "", "btnLayouts btnClassic btnAdventure btnHelp btnMore btnScores"},
        {"game", &cSceneData::gameXML,
         "background slabLayer slabLeft slabRight gameLayer undoSprite progress hintArrow spriteLayer interfaceLayer",
         "btnUndo btnPause btnOptions btnShopCoinsDirect btnShopCoins btnShopDiamonds",
         "scoreHeader score levelHeader level timeHeader time deckCount jokerCount undoCost coins diamonds"},
        {"game_over", &cSceneData::gameOverXML, "interfaceLayer",
         "btnTwitter btnFacebook btnSubmit btnClose btnShopCoinsDirect btnShopCoins btnShopDiamonds",
         "finalScore instance7 earnedCoinsHeader coinsEarned bonusCoinsHeader bonusCoins coins diamonds", "",
         "btnClose=main_menu btnSubmit btnFacebook btnTwitter"},
        {"game_over_map", &cSceneData::gameOverMapXML, "interfaceLayer",
         "btnMap btnShopCoinsDirect btnShopCoins btnShopDiamonds",
         "bonusCoinsHeader bonusCoins earnedCoinsHeader headerText coinsEarned coins diamonds", "", "btnMap"},
        {"solitaire_select", &cSceneData::sSelectXML, "interfaceLayer groupButtons listHolder",
         "btnClose btnBack btnPreset btnRandom btnPrev btnNext btnShopCoinsDirect btnShopCoins btnShopDiamonds",
         "pageText layout_header coins diamonds", "", "btnClose=close btnNext=next btnPrev=prev"},
        {"map", &cSceneData::mapXML, "MapHolder feetHolder BorderHolder interfaceLayer",
         "btnClose btnShopCoinsDirect btnShopCoins btnShopDiamonds", "coins diamonds"},
        {"paygate", &cSceneData::paygateXML, "back paygateLeft paygateRight interfaceLayer",
         "btnPass btnBack btnShopCoinsDirect btnShopCoins btnShopDiamonds", "instance6 coins diamonds", "",
         "btnPass=skip_puzzle"},
        {"preplaymenu", &cSceneData::prePlayXML, "interfaceLayer",
         "btnPlay btnPlayTimed btnPlayUntimed btnExtraJokers btnStreakBonus btnFlipCards btnExtraTime btnExit "
         "btnShopCoinsDirect btnShopCoins btnShopDiamonds",
         "coins diamonds levelName SelectPowerupsHeader cost", "", "btnPlay btnPlayTimed btnPlayUntimed=btnPlayUnTimed",
         // A level offers reveal or, in a speed round, extra time: never both.
         "btnFlipCards|btnExtraTime"},
        {"help", &cSceneData::helpXML, "logo interfaceLayer page1 classic adventure preset",
         "btnClassic btnAdventure btnLayouts btnReturn btnPrevPage btnNextPage btnMenu",
         "helpFor howToPlayClassic howToPlayAdventure howToPlayLayouts classicHelp1 classicHelp2 adventureHelpText1 "
         "adventureHelpText9 presetHelp1 presetHelp3",
         "page1 page2 page3 page4 page5 page6 page7 page8 page9 classic adventure preset logo",
         "btnClassic btnAdventure btnLayouts btnMenu=main_menu btnPrevPage=prev btnNextPage=next btnReturn=back"},
        {"complete", &cSceneData::completeXML, "interfaceLayer",
         "btnClose btnShopCoinsDirect btnShopCoins btnShopDiamonds", "header PyramidCompleteText coins diamonds", "",
         "btnClose=main_menu"},
    };
}

// Pictures that lie under everything else of their scene.
bool isBackdrop(const std::string& linkage) {
    return linkage.starts_with("background") || linkage == "interface" || linkage == "map_holder" ||
           linkage.starts_with("paygate_") || linkage.starts_with("slab_");
}

// The longest texts the owners write into the labels, where the file's own text is shorter.
const std::map<std::string, std::string> kOwnerTexts = {
    {"coins", "999,999"},    {"diamonds", "99,999"},      {"score", "9,999,999"},
    {"level", "Layout 12"},  {"time", "15:00"},           {"deckCount", "x52(3)"},
    {"jokerCount", "x12"},   {"undoCost", "12,000"},      {"coinsEarned", "9,999"},
    {"bonusCoins", "9,999"}, {"finalScore", "9,999,999"}, {"cost", "2,800"},
    {"pageText", "10 / 10"}, {"levelName", "Deal 1000"},  {"headerText", "Level Complete!"},
};

struct Placed {
    std::string id;
    std::string view; // the alternative layers above it, outermost first
    platform::Rect r;
    const platform::DisplayObject* node;
};

// Part of one of a help page's arrows ("arrow1", "arrow2", ...).
bool inArrow(const platform::DisplayObject* node) {
    for (auto* p = node->parent(); p; p = p->parent()) {
        if (p->name().starts_with("arrow")) {
            return true;
        }
    }
    return false;
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// For a text that does not fit: the width and height it takes on one line at its full size.
std::string needs(zelBitmapFont* font, const std::string& text, int size) {
    zelQuadBatch scratch;
    const double w = font->fillQuadBatch(scratch, 100000, 100000, text, size);
    int h = size;
    while (h < 4 * size && fittedSize(font, text, 100000, h, size) < size) {
        ++h;
    }
    return " needs " + std::to_string(static_cast<int>(w)) + " x " + std::to_string(h);
}

class SceneFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loadGameArt();
        cLanguage::init("english");
        cSceneData::init();
    }
    void TearDown() override { cSceneManager::destroy(); }

    std::shared_ptr<zelSprite> build(const File& f) {
        auto root = std::make_shared<zelSprite>();
        cSceneManager::loadScene(*f.xml, root.get());
        return root;
    }

    // Every button, label and picture with its box on the stage and the alternatives it belongs to.
    static std::vector<Placed> placed(const zelSprite& root, const File& f) {
        const auto alternatives = words(f.alternatives);
        auto viewOf = [&](const platform::DisplayObject* node) {
            std::string view;
            for (auto* p = node->parent(); p && p != &root; p = p->parent()) {
                if (std::find(alternatives.begin(), alternatives.end(), p->name()) != alternatives.end()) {
                    view = p->name() + "/" + view;
                }
            }
            return view;
        };
        std::vector<Placed> out;
        for (const auto& b : *cSceneManager::buttons) {
            out.push_back({b->identifier, viewOf(b.get()), b->bounds(&root), b.get()});
        }
        for (const auto& t : *cSceneManager::texts) {
            const auto origin = t->localToGlobal({0, 0});
            const auto base = root.localToGlobal({0, 0});
            out.push_back({t->identifier,
                           viewOf(t.get()),
                           {origin.x - base.x, origin.y - base.y, t->width(), t->height()},
                           t.get()});
        }
        for (const auto& i : *cSceneManager::images) {
            if (!isBackdrop(i->textureLinkage)) {
                out.push_back({i->textureLinkage, viewOf(i.get()), i->bounds(&root), i.get()});
            }
        }
        return out;
    }
};

TEST_F(SceneFiles, TheMenuHoldsNineRecordsAtItsRoot) {
    EXPECT_EQ(cSceneData::menuXML.children.size(), 9u);
    build(files()[0]);
    EXPECT_FALSE(cSceneManager::getSpriteLayer("spriteLayer")->touchable());
    EXPECT_TRUE(cSceneManager::getSpriteLayer("interfaceLayer")->touchable());
}

TEST_F(SceneFiles, EveryFileHoldsWhatItsOwnerLooksUp) {
    for (const auto& f : files()) {
        build(f);
        EXPECT_FALSE(cSceneManager::buttons->empty()) << f.name;
        for (const auto& id : words(f.layers)) {
            EXPECT_TRUE(cSceneManager::getSpriteLayer(id)) << f.name << ": layer " << id;
        }
        for (const auto& id : words(f.buttons)) {
            EXPECT_TRUE(cSceneManager::getButtonPointer(id)) << f.name << ": button " << id;
        }
        for (const auto& id : words(f.texts)) {
            EXPECT_TRUE(cSceneManager::getTextPointer(id)) << f.name << ": text " << id;
        }
    }
}

void eachRecord(const cSceneObject& o, const std::function<void(const cSceneObject&)>& fn) {
    for (const auto& c : o.children) {
        fn(c);
        eachRecord(c, fn);
    }
}

TEST_F(SceneFiles, EveryPictureTheyNameIsInTheArtAndEveryRecordGivesItsElements) {
    for (const auto& f : files()) {
        eachRecord(*f.xml, [&](const cSceneObject& o) {
            EXPECT_FALSE(o.identifier.empty()) << f.name;
            if (o.type == "bitmap" || o.type == "button") {
                EXPECT_TRUE(zelTexture::fromLinkage(o.linkage)) << f.name << ": " << o.linkage;
            }
            if (o.type != "text") {
                EXPECT_GT(o.scaleX, 0) << f.name << ": " << o.identifier;
                EXPECT_GT(o.scaleY, 0) << f.name << ": " << o.identifier;
                EXPECT_GT(o.alpha, 0) << f.name << ": " << o.identifier;
            } else {
                EXPECT_GT(o.fontsize, 0) << f.name << ": " << o.identifier;
                EXPECT_FALSE(o.halign.empty()) << f.name << ": " << o.identifier;
            }
        });
    }
}

TEST_F(SceneFiles, EveryHelpPageShowsAPictureOfTheGame) {
    // The help pages' pictures are shots of the game (help_classic, help_map, ...), all of one size.
    const cSceneObject* interface = nullptr;
    for (const auto& o : cSceneData::helpXML.children) {
        interface = o.identifier == "interfaceLayer" ? &o : interface;
    }
    ASSERT_NE(interface, nullptr);
    int pages = 0;
    for (const auto& category : interface->children) {
        if (category.identifier != "classic" && category.identifier != "adventure" && category.identifier != "preset") {
            continue;
        }
        for (const auto& page : category.children) {
            if (page.identifier.rfind("page", 0) != 0) {
                continue;
            }
            ++pages;
            const cSceneObject* picture = nullptr;
            for (const auto& c : page.children) {
                if (c.type == "bitmap" && c.linkage.rfind("help_", 0) == 0 && c.linkage != "help_arrow") {
                    picture = &c;
                }
            }
            ASSERT_NE(picture, nullptr) << category.identifier << " " << page.identifier;
            const auto texture = zelTexture::fromLinkage(picture->linkage);
            ASSERT_TRUE(texture) << picture->linkage;
            EXPECT_NEAR(texture->width() * picture->scaleX, 360, 1) << picture->linkage;
            EXPECT_NEAR(texture->height() * picture->scaleY, 211, 1) << picture->linkage;
        }
    }
    EXPECT_EQ(pages, 2 + 9 + 3);
}

TEST_F(SceneFiles, NothingShownTogetherOverlapsAndEverythingStaysOnTheStage) {
    for (const auto& f : files()) {
        auto root = build(f);
        const auto all = placed(*root, f);
        const auto onePlace = words(f.onePlace);
        const auto sharing = [&](const std::string& a, const std::string& b) {
            return std::find(onePlace.begin(), onePlace.end(), a + "|" + b) != onePlace.end() ||
                   std::find(onePlace.begin(), onePlace.end(), b + "|" + a) != onePlace.end();
        };
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& a = all[i];
            EXPECT_GE(a.r.x, 0) << f.name << ": " << a.id;
            EXPECT_GE(a.r.y, 0) << f.name << ": " << a.id;
            EXPECT_LE(a.r.x + a.r.width, 1024) << f.name << ": " << a.id;
            EXPECT_LE(a.r.y + a.r.height, 600) << f.name << ": " << a.id;
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const auto& b = all[j];
                const bool together = a.view.starts_with(b.view) || b.view.starts_with(a.view);
                // A help page's arrows point into its picture: they lie over it on purpose.
                if (together && overlap(a.r, b.r) && !inArrow(a.node) && !inArrow(b.node) && !sharing(a.id, b.id)) {
                    ADD_FAILURE() << f.name << ": " << a.id << " overlaps " << b.id;
                }
            }
        }
    }
}

// The result screens' lines of a label and its value (the score, the coins earned, the bonus coins) stand in
// two columns, one on each side of the middle of the stage: the labels end at one edge, the values start at
// another.
TEST_F(SceneFiles, TheResultScreensLinesStandInTwoColumnsAboutTheMiddle) {
    const auto file = [](std::string_view name) {
        const auto all = files();
        return *std::find_if(all.begin(), all.end(), [&](const File& f) { return name == f.name; });
    };
    const std::pair<File, std::vector<std::pair<const char*, const char*>>> screens[] = {
        {file("game_over"),
         {{"instance7", "finalScore"}, {"earnedCoinsHeader", "coinsEarned"}, {"bonusCoinsHeader", "bonusCoins"}}},
        {file("game_over_map"), {{"earnedCoinsHeader", "coinsEarned"}, {"bonusCoinsHeader", "bonusCoins"}}},
    };
    for (const auto& [f, lines] : screens) {
        build(f);
        const auto edges = [&](const char* id) {
            const auto t = cSceneManager::getTextPointer(id);
            return t ? std::pair{t->x(), t->x() + t->width()} : std::pair{0.0, 0.0};
        };
        const double labelsEnd = edges(lines[0].first).second, valuesStart = edges(lines[0].second).first;
        EXPECT_LT(labelsEnd, 512) << f.name;
        EXPECT_GT(valuesStart, 512) << f.name;
        for (const auto& [label, value] : lines) {
            EXPECT_EQ(edges(label).second, labelsEnd) << f.name << ": " << label;
            EXPECT_EQ(edges(value).first, valuesStart) << f.name << ": " << value;
        }
        cSceneManager::destroy();
    }
}

TEST_F(SceneFiles, EveryTextFitsItsBoxAtItsOwnSize) {
    for (const auto& f : files()) {
        build(f);
        // Labels are built depth first in document order, as the records are walked.
        std::vector<const cSceneObject*> records;
        eachRecord(*f.xml, [&](const cSceneObject& o) {
            if (o.type == "text") {
                records.push_back(&o);
            }
        });
        ASSERT_EQ(records.size(), cSceneManager::texts->size()) << f.name;
        for (std::size_t n = 0; n < records.size(); ++n) {
            const auto& t = (*cSceneManager::texts)[n];
            const auto& o = *records[n];
            const int size = static_cast<int>(o.fontsize * 1.1);
            const bool half = o.identifier == "helpText" || o.identifier == "PyramidCompleteText" || o.fontsize < 28;
            zelBitmapFont* first = half ? cFontManager::fntStandardHalf.get() : cFontManager::getStandardFont();
            // The first label of an identifier that its owner writes shows the owner's text; the rest keep theirs.
            auto owner = kOwnerTexts.find(t->identifier);
            const bool written = owner != kOwnerTexts.end() && cSceneManager::getTextPointer(t->identifier) == t;
            zelBitmapFont* font = written ? t->font() : first;
            const std::string text = written ? owner->second : t->currentText;
            // The stock's counter is drawn smaller when its text would be wider than the stock card.
            const int least = t->identifier == "deckCount" ? size / 2 : size;
            EXPECT_GE(fittedSize(font, text, t->width(), t->height(), size), least)
                << f.name << ": " << t->identifier << " \"" << text << "\"" << needs(font, text, size) << " in "
                << t->width() << " x " << t->height();
        }
    }
}

// A label shows its language text when its identifier is a key, and a few keys are templates ("coins" is
// "+ %1 Coins!"). Only the wallet labels may carry one: the scene base writes the balances into them as the
// scene is built, before anything is drawn. Any other label would show the raw placeholder to the player.
TEST_F(SceneFiles, NoLabelShowsAPlaceholderThatNothingFillsIn) {
    const auto writtenAtBuild = words("coins diamonds");
    for (const auto& f : files()) {
        build(f);
        for (const auto& t : *cSceneManager::texts) {
            if (std::find(writtenAtBuild.begin(), writtenAtBuild.end(), t->identifier) != writtenAtBuild.end()) {
                continue;
            }
            const auto& text = t->currentText;
            for (auto pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos + 1)) {
                EXPECT_FALSE(pos + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + 1])))
                    << f.name << ": " << t->identifier << " shows \"" << text << "\"";
            }
        }
    }
}

TEST_F(SceneFiles, APictureOfEachOverTheStage) {
    const std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "scene_shots";
    std::filesystem::create_directories(dir);
    platform::NativeStage::instance().reset(1024, 600);
    for (const auto& f : files()) {
        platform::Engine engine(platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); });
        engine.setViewPort({0, 0, 1024, 600});
        ASSERT_TRUE(engine.createSoftwareContext());
        auto root = build(f);
        engine.stage().addChild(root);
        // As the owners show them: the help chooser alone, one classic page; the game's slabs and arrow hidden.
        if (std::string(f.name) == "help") {
            for (const char* hidden : {"adventure", "preset"}) {
                cSceneManager::getSpriteLayer(hidden)->setVisible(false);
            }
            for (const auto& l : *cSceneManager::layers) {
                if (l->name().starts_with("page") && l->x() == 512 && l->name() != "page1") {
                    l->setVisible(false);
                }
            }
            cSceneManager::getSpriteLayer("page1")->setVisible(false);
        }
        if (std::string(f.name) == "game") {
            cSceneManager::getSpriteLayer("hintArrow")->setX(512);
            cSceneManager::getSpriteLayer("hintArrow")->setY(300);
            auto back = std::make_shared<zelImage>(zelTexture::fromLinkage("background1"));
            cSceneManager::getSpriteLayer("background")->addChild(back);
        }
        for (const auto& [id, text] : kOwnerTexts) {
            if (auto label = cSceneManager::getTextPointer(id)) {
                label->setText(text);
            }
        }
        // The captions the owner sets, in the half-size font, on every button of the identifier.
        std::vector<cSceneManager::ButtonText> captions;
        for (const auto& entry : words(f.captions)) {
            const auto eq = entry.find('=');
            const std::string id = entry.substr(0, eq);
            const std::string key = eq == std::string::npos ? id : entry.substr(eq + 1);
            ASSERT_TRUE(cLanguage::hasText(key)) << f.name << ": " << key;
            captions.push_back({id, cLanguage::getText(key), cFontManager::fntStandardHalf.get()});
        }
        cSceneManager::setButtonText(captions);
        // A caption shrinks to fit its button; on a button too narrow for it, its words break apart ("Pr" over
        // "ev"). Every word must fit the caption box whole at the size the caption ends at.
        for (const auto& b : *cSceneManager::buttons) {
            if (b->currentText.empty()) {
                continue;
            }
            const auto box = b->textBounds();
            const int size =
                static_cast<int>(fittedSize(b->currentFont, b->currentText, box.width, box.height, b->currentSize));
            // In a box one and a half lines high a word cannot be split over two lines without shrinking.
            for (const auto& word : words(b->currentText)) {
                EXPECT_GE(fittedSize(b->currentFont, word, box.width, size * 1.5, size), size)
                    << f.name << ": " << b->identifier << " \"" << b->currentText << "\" at " << size;
            }
        }
        engine.render();
        const auto pixels = engine.readPixels();
        ASSERT_FALSE(pixels.empty());
        EXPECT_TRUE(pixels.savePng((dir / (std::string(f.name) + ".png")).string())) << f.name;
    }
}

} // namespace
