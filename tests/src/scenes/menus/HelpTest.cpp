// The help pages in the running game: the way through the chooser and the categories (Prev and Next at the
// ends, pressed many times in a frame, Back and Return), the fades and the title, the texts of a page, and
// the arrows' swing, numbers and rest places; on the shipped scene file and on a small one of the test's own.
#include "framework/display/zelButton.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "src/common/cSceneData.h"
#include "src/common/cState.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/menus/cHelp.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// ---- A scene file of the test's own --------------------------------------------------------------------

std::string node(const std::string& type, const std::string& id, double x, double y, const std::string& inner,
                 double rotation = 0, int children = -1) {
    std::string s = "<object><type>" + type + "</type><identifier>" + id + "</identifier><x>" + std::to_string(x) +
                    "</x><y>" + std::to_string(y) + "</y><scaleX>1</scaleX><scaleY>1</scaleY><rotation>" +
                    std::to_string(rotation) + "</rotation><alpha>1</alpha>";
    if (children >= 0) {
        s += "<children>" + std::to_string(children) + "</children>";
    }
    return s + inner + "</object>";
}
std::string text(const std::string& id, const std::string& shown = "file text") {
    return node("text", id, 0, 0,
                "<width>300</width><height>40</height><text>" + shown +
                    "</text><fontsize>26</fontsize><halign>center</halign>");
}
std::string button(const std::string& id) {
    return node("button", id, 0, 0, "<linkage>btnStandard</linkage>");
}
std::string arrow(int n, double x, double y, double rotation) {
    const std::string holder = node("layer", "textHolder", -70, 0, text("text", "?"), 0, 1);
    return node("layer", "arrow" + std::to_string(n), x, y,
                node("bitmap", "notset", -96, -23, "<linkage>help_arrow</linkage>") + holder, rotation, 2);
}
std::string layer(const std::string& id, const std::vector<std::string>& children, double x = 0) {
    std::string inner;
    for (const auto& c : children) {
        inner += c;
    }
    return node("layer", id, x, 0, inner, 0, static_cast<int>(children.size()));
}

// Classic: two pages, the first with arrows 1, 2 and 4 (no 3); Adventure: one page; Layouts: three.
const cSceneObject& testScene() {
    static const cSceneObject scene = [] {
        const std::string chooser =
            layer("page1", {text("helpFor"), button("btnClassic"), button("btnAdventure"), button("btnLayouts")});
        auto category = [](const std::string& name, const std::vector<std::string>& pages) {
            std::vector<std::string> children = {text("howToPlay"), button("btnReturn"), button("btnPrevPage"),
                                                 button("btnNextPage")};
            children.insert(children.end(), pages.begin(), pages.end());
            return layer(name, children);
        };
        const std::string classic =
            category("classic", {layer("page1",
                                       {text("classicHelp1"), layer("box", {text("classicHelp2")}),
                                        arrow(1, 100, 200, 0), arrow(2, 300, 150, 90), arrow(4, 50, 50, 45)},
                                       1500),
                                 layer("page2", {text("classicHelp2"), arrow(1, -200, 120, -30)}, 2500)});
        const std::string adventure = category("adventure", {layer("page1", {text("adventureHelpText1")})});
        const std::string preset =
            category("preset", {layer("page1", {text("presetHelp1")}), layer("page2", {text("presetHelp2")}),
                                layer("page3", {text("presetHelp3")})});
        const std::string interface = layer("interfaceLayer", {chooser, classic, adventure, preset, button("btnMenu")});
        const std::string logo = layer("logo", {node("bitmap", "notset", 262, 0, "<linkage>logo</linkage>")});
        return cSceneData::parse("<scene><identifier>root</identifier><type>layer</type><children>2</children>" + logo +
                                 interface + "</scene>");
    }();
    return scene;
}

class Help : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        cSystemRandom::source = [this] { return random; };
    }
    void TearDown() override {
        cSystemRandom::source = nullptr;
        GameFixture::TearDown();
    }
    // The help screen from the menu, on the shipped file or on the test's own.
    void openHelp(bool ownScene = false) {
        start();
        request(cState::HELP);
        ASSERT_NE(help(), nullptr);
        if (ownScene) {
            help()->init(&testScene());
        }
    }
    cHelp* help() { return dynamic_cast<cHelp*>(scene()); }
    void press(const char* id) { ASSERT_TRUE(help()->sceneButtonPressed(id)) << id; }
    bool shows(const char* category, const char* id) {
        auto b = help()->categoryLayer(category)->getChildButtonByName(id);
        return b && b->visible();
    }
    void settle() { frames(70); } // every fade and slide is over
    double random = 0.25;
};

TEST_F(Help, TheWayThroughEveryCategoryOfTheShippedPages) {
    struct Case {
        const char* button;
        const char* category;
        int pages;
    };
    const Case cases[] = {{"btnClassic", "classic", 2}, {"btnAdventure", "adventure", 9}, {"btnLayouts", "preset", 3}};
    openHelp();
    EXPECT_EQ(help()->currentCategory, "");
    EXPECT_FALSE(help()->categoryLayer("classic")->visible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        press(c.button);
        EXPECT_EQ(help()->currentCategory, c.category);
        EXPECT_EQ(help()->page, 1);
        EXPECT_FALSE(help()->pageLayer("", 1)->touchable());
        settle();
        EXPECT_TRUE(help()->categoryLayer(c.category)->visible());
        EXPECT_FALSE(shows(c.category, "btnPrevPage"));
        EXPECT_EQ(shows(c.category, "btnNextPage"), c.pages > 1);
        for (int p = 2; p <= c.pages; ++p) {
            press("btnNextPage");
            EXPECT_EQ(help()->page, p);
            EXPECT_TRUE(shows(c.category, "btnPrevPage"));
            EXPECT_EQ(shows(c.category, "btnNextPage"), p < c.pages);
        }
        // Pressed many times in one frame at either end: the page stays, one page at a time otherwise.
        for (int i = 0; i < 20; ++i) {
            press("btnNextPage");
        }
        EXPECT_EQ(help()->page, c.pages);
        for (int i = 0; i < 40; ++i) {
            press("btnPrevPage");
        }
        EXPECT_EQ(help()->page, 1);
        settle();
        // One page shows, at the middle of the stage.
        for (int p = 1; p <= c.pages; ++p) {
            EXPECT_EQ(help()->pageLayer(c.category, p)->alpha(), p == 1 ? 1 : 0) << p;
        }
        EXPECT_EQ(help()->pageLayer(c.category, 1)->x(), 512);
        press("btnReturn");
        EXPECT_EQ(help()->currentCategory, "");
        EXPECT_EQ(game().sceneState, cState::HELP);
        settle();
        EXPECT_FALSE(help()->categoryLayer(c.category)->visible());
        EXPECT_EQ(help()->pageLayer("", 1)->x(), 512);
        EXPECT_EQ(help()->logo->y(), 0);
    }
    press("btnReturn"); // on the chooser: the menu
    EXPECT_EQ(game().sceneState, cState::MENU);
}

TEST_F(Help, BackAndTheMenuButtonLeadToTheMenuFromAnywhere) {
    struct Case {
        const char* what;
        bool inCategory;
        bool backKey;
    };
    for (const Case c : {Case{"Back on the chooser", false, true}, Case{"Back in a category", true, true},
                         Case{"Main Menu in a category", true, false}}) {
        SCOPED_TRACE(c.what);
        if (!help()) {
            openHelp();
        }
        if (c.inCategory) {
            press("btnAdventure");
            frames(10);
        }
        if (c.backKey) {
            back();
        } else {
            press("btnMenu");
        }
        EXPECT_EQ(game().sceneState, cState::MENU);
        request(cState::HELP);
    }
}

TEST_F(Help, ACategoryOfOnePageShowsNeitherPrevNorNext) {
    openHelp(true);
    press("btnAdventure");
    EXPECT_FALSE(shows("adventure", "btnPrevPage"));
    EXPECT_FALSE(shows("adventure", "btnNextPage"));
    press("btnNextPage");
    press("btnPrevPage");
    EXPECT_EQ(help()->page, 1);
    EXPECT_EQ(help()->currentCategory, "adventure");
}

TEST_F(Help, ThePageShownFillsItsTextsFromTheLanguageTable) {
    openHelp(true);
    press("btnClassic");
    auto page = help()->pageLayer("classic", 1);
    auto own = std::dynamic_pointer_cast<zelQuadBatch>(page->getChildByName("classicHelp1"));
    auto nested = std::dynamic_pointer_cast<zelQuadBatch>(
        std::dynamic_pointer_cast<zelSprite>(page->getChildByName("box"))->getChildByName("classicHelp2"));
    EXPECT_EQ(own->currentText, cLanguage::getText("classicHelp1"));
    EXPECT_EQ(nested->currentText, cLanguage::getText("classicHelp2"));
    // Shown again: filled again.
    own->setText("changed");
    press("btnNextPage");
    press("btnPrevPage");
    EXPECT_EQ(own->currentText, cLanguage::getText("classicHelp1"));
}

TEST_F(Help, ArrowsSwingAlongTheirWayWithUprightNumbers) {
    openHelp(true);
    press("btnClassic");
    // Arrows 1, 2 and 4: the missing 3 ends the list.
    ASSERT_EQ(help()->arrows.size(), 2u);
    const double phase = random * 2 * std::numbers::pi;
    for (std::size_t i = 0; i < 2; ++i) {
        const cHelp::cArrow& a = help()->arrows[i];
        EXPECT_DOUBLE_EQ(a.rad, phase);
        auto holder = a.sprite->getChildSpriteByName("textHolder");
        EXPECT_NEAR(holder->rotation(), -a.sprite->rotation(), 1e-9);
        auto label = std::dynamic_pointer_cast<zelQuadBatch>(holder->getChildByName("text"));
        EXPECT_EQ(label->currentText, std::to_string(i + 1));
    }
    auto four = help()->pageLayer("classic", 1)->getChildSpriteByName("arrow4");
    EXPECT_EQ(std::dynamic_pointer_cast<zelQuadBatch>(four->getChildSpriteByName("textHolder")->getChildByName("text"))
                  ->currentText,
              "?");
    // The swing: phase + 8 dt, d = 10 cos(phase), along the arrow's own way.
    struct Step {
        double dt;
    };
    double rad = phase;
    for (const Step s : {Step{0}, Step{0.05}, Step{1.0 / 60}, Step{0.4}}) {
        help()->update(s.dt);
        rad += 8 * s.dt;
        const double d = 10 * std::cos(rad);
        const auto& flat = help()->arrows[0]; // 0 degrees: only across
        EXPECT_NEAR(flat.sprite->x(), 100 + d, 1e-9);
        EXPECT_NEAR(flat.sprite->y(), 200, 1e-9);
        const auto& down = help()->arrows[1]; // 90 degrees: only up and down
        EXPECT_NEAR(down.sprite->x(), 300, 1e-9);
        EXPECT_NEAR(down.sprite->y(), 150 + d, 1e-9);
    }
    // About 1.27 swings a second.
    EXPECT_NEAR(cHelp::ARROW_SPEED / (2 * std::numbers::pi), 1.27, 0.01);
}

TEST_F(Help, APageShownAgainBobsItsArrowsAroundTheSamePlaces) {
    openHelp(true);
    press("btnClassic");
    help()->update(0.1); // mid-swing
    const auto arrow = help()->arrows[0].sprite;
    ASSERT_NE(arrow->x(), 100);
    press("btnNextPage");
    help()->update(0.3); // only the arrows of the page shown move
    const double stopped = arrow->x();
    press("btnPrevPage");
    EXPECT_EQ(arrow->x(), stopped);
    ASSERT_EQ(help()->arrows.size(), 2u);
    EXPECT_EQ(help()->arrows[0].startX, 100);
    EXPECT_EQ(help()->arrows[0].startY, 200);
    // Back and forth many times: never further than the reach from the place in the file.
    for (int i = 0; i < 50; ++i) {
        help()->update(0.037 * i);
        press("btnNextPage");
        press("btnPrevPage");
    }
    help()->update(0.2);
    EXPECT_LE(std::abs(arrow->x() - 100), 10 + 1e-9);
    // A page without arrows leaves the list empty.
    press("btnReturn");
    press("btnLayouts");
    EXPECT_TRUE(help()->arrows.empty());
}

TEST_F(Help, QuickTapsWhileTheFadesRunEndOnOneSanePage) {
    openHelp(true);
    const auto logo = help()->logo;
    press("btnClassic");
    frames(20);
    // The title slid away at the start of its way; it is gone once the slide is over.
    settle();
    EXPECT_NEAR(logo->y(), -logo->height(), 1e-9);
    // Next and Prev in the same frame, then again during the fades.
    press("btnNextPage");
    press("btnPrevPage");
    press("btnNextPage");
    frames(10);
    press("btnPrevPage");
    settle();
    EXPECT_EQ(help()->page, 1);
    EXPECT_EQ(help()->pageLayer("classic", 1)->alpha(), 1);
    EXPECT_EQ(help()->pageLayer("classic", 2)->alpha(), 0);
    // Back to the chooser and into the same category before its fade-out ends: it stays shown.
    press("btnReturn");
    frames(5);
    press("btnClassic");
    settle();
    EXPECT_EQ(help()->currentCategory, "classic");
    EXPECT_TRUE(help()->categoryLayer("classic")->visible());
    EXPECT_EQ(help()->categoryLayer("classic")->alpha(), 1);
    EXPECT_EQ(help()->pageLayer("classic", 1)->alpha(), 1);
    EXPECT_EQ(help()->pageLayer("", 1)->alpha(), 0);
    // And out again: the chooser, the title back at the top, the category hidden.
    press("btnReturn");
    settle();
    EXPECT_EQ(help()->pageLayer("", 1)->alpha(), 1);
    EXPECT_TRUE(help()->pageLayer("", 1)->touchable());
    EXPECT_EQ(logo->y(), 0);
    EXPECT_FALSE(help()->categoryLayer("classic")->visible());
}

} // namespace
