// Every picture that the dialog files, the scene files, the framework, the cards and the scenes built in code
// (the card table, the Layouts chooser, the help pages, the map, the puzzle gate, the rounds) name is in the
// atlas pages of every set, so that no one meets the placeholder in play.
#include "framework/display/zelS3DInit.h"
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"

#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds one set from three sources: the dialog files, the scene files and the names written out
// below. A name met twice, such as chest.png in the first list, is kept once. Names with and
// without the .png ending stay separate entries here (check_box and check_box.png); the test cuts
// the ending off before it looks them up.
std::set<std::string> namedPictures() {
    std::set<std::string> names;
    for (const std::string& file : platform::embedded::names("dialogs/")) {
        std::string_view xml = platform::embedded::text(file);
        pugi::xml_document doc;
        // A file that does not parse is reported by its name and the search goes on with the next
        // one. ASSERT_TRUE could not stand here, since it needs a function that returns void.
        EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size())) << file;
        for (pugi::xpath_node n : doc.select_nodes("//textureLinkage")) {
            // child_value gives an empty string, not null, for an element without text, so the
            // first character can be read directly. An element left empty names no picture and is
            // skipped; otherwise the empty name would be looked up in the atlas and fail.
            if (*n.node().child_value()) {
                names.insert(n.node().child_value());
            }
        }
    }
    // The scene files: every bitmap and button picture (a button's hover and pressed pictures may fall back).
    for (const std::string& file : platform::embedded::names("scenes/")) {
        std::string_view xml = platform::embedded::text(file);
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size())) << file;
        // XPath matches the whole element name and its case, so this finds linkage and not
        // textureLinkage. Elements under other names are not collected.
        for (pugi::xpath_node n : doc.select_nodes("//linkage")) {
            if (*n.node().child_value()) {
                names.insert(n.node().child_value());
            }
        }
    }
    // These names come from no file search: a picture newly named in code is checked only once it
    // is added to one of the lists here.
    for (const char* n : {"chest.png",
                          "chest_over.png",
                          "chest_down.png",
                          "check_mark",
                          "check_box",
                          "corner_top_left.png",
                          "corner_top_right.png",
                          "corner_bottom_right.png",
                          "corner_bottom_left.png",
                          "top_horizontal.png",
                          "bottom_horizontal.png",
                          "left_vertical.png",
                          "right_vertical.png",
                          "btnStandard",
                          "btnStandard_over",
                          "btnStandard_down",
                          "dialog_button_normal.png",
                          "dialog_button_over.png",
                          "dialog_button_down.png",
                          "check_box.png",
                          "check_mark.png",
                          "ThumbTracker",
                          "SlideTrack",
                          "SlideTrack_left",
                          "SlideTrack_right",
                          "standardFont.png",
                          "standardFontHalf.png",
                          "numberFont.png",
                          "coin_small",
                          "diamond_small",
                          "currency_diamond",
                          "most_popular",
                          "chest.png",
                          "chest_over.png",
                          "chest_down.png",
                          "pixel",
                          "dust",
                          "button_highlight",
                          "large_diamond.png",
                          "card.png",
                          "heart.png",
                          "diamond.png",
                          "clubs.png",
                          "spades.png",
                          "joker_text.png",
                          "jack.png",
                          "queen.png",
                          "king.png",
                          "scepter",
                          "golden_card",
                          "large_dust"}) {
        names.insert(n);
    }
    const char* values[] = {"joker",       "ace_number",  "two_number",   "three_number", "four_number",
                            "five_number", "six_number",  "seven_number", "eight_number", "nine_number",
                            "ten_number",  "jack_number", "queen_number", "king_number"};
    // Each of the 14 values goes in plain and with the red_ prefix, 28 names in all: joker and
    // red_joker, ace_number and red_ace_number, and so on.
    for (const char* v : values) {
        names.insert(v);
        names.insert(std::string("red_") + v);
    }
    // The backs count from 0, so this gives back0 and back0_noshadow up to back7 and
    // back7_noshadow. The webs and chunks below count from 1.
    for (int i = 0; i < 8; ++i) {
        names.insert("back" + std::to_string(i));
        names.insert("back" + std::to_string(i) + "_noshadow");
    }
    for (int i = 1; i <= 6; ++i) {
        names.insert("spiderweb" + std::to_string(i));
    }
    for (int i = 1; i <= 4; ++i) {
        names.insert("chunk" + std::to_string(i));
    }
    // The card table, the Layouts chooser and the help pages.
    for (const char* n : {"background1", "background2", "background3", "background4", "background5", "background6",
                          "interface", "hint_arrow", "progress_flag", "slab_left", "slab_right", "undo", "pause",
                          "settings", "layout_button", "lock", "preset_layout", "help_arrow", "sSelect"}) {
        names.insert(n);
    }
    // This loop adds only the _over and _down looks, undo_over and undo_down for example; the
    // plain undo, pause and settings are in the list above.
    for (const char* n : {"undo", "pause", "settings", "close"}) {
        names.insert(std::string(n) + "_over");
        names.insert(std::string(n) + "_down");
    }
    // The adventure: the map, the puzzle gate and the rounds.
    for (const char* n :
         {"map_holder", "room_down", "hallway", "map_tile_0", "map_tile_1", "standard_button", "speed_button",
          "action_button", "action_beetle_button", "monte_button", "preset_button", "collect_button", "gate_button",
          "stairs_up", "stairs_down", "paygate_left", "paygate_right", "green_goo", "logo_notext"}) {
        names.insert(n);
    }
    for (int kind = 1; kind <= 11; ++kind) {
        // The empty look gives the plain name, so kind 1 adds section1, section1_din and
        // section1_charged; 11 kinds make 33 names.
        for (const char* look : {"", "_din", "_charged"}) {
            names.insert("section" + std::to_string(kind) + look);
        }
    }
    for (int i = 1; i <= 14; ++i) {
        names.insert("sl" + std::to_string(i));
    }
    return names;
}

// The frames of a frame animation: the linkage followed by 1, 2, ... until one is missing.
std::vector<std::shared_ptr<zelTexture>> framesOf(const std::string& linkage) {
    std::vector<std::shared_ptr<zelTexture>> frames;
    // The number asked for is one more than the frames already held: with none it is spider1.png,
    // with two it is spider3.png. The loop ends only when fromLinkage returns null, and a gap ends
    // it too: without spider3.png, spider4.png is not looked at.
    while (auto t = zelTexture::fromLinkage(linkage + std::to_string(frames.size() + 1) + ".png")) {
        frames.push_back(std::move(t));
    }
    return frames;
}

// Loads the whole set for one screen width in one call. The atlas state is static and is shared by
// the tests, so the step goes back to 0 before each load, or a second load would not begin at the
// first page. The callers set hasContext before they call this.
void loadSet(int screen) {
    zelTexture::resetForTests();
    cAtlas::currentStep = 0;
    cAtlas::initLoader(screen);
    // The scale is read after initLoader has been given the width and before the first loading
    // step runs; keep it between the two.
    zelS3DInit::atlasScale = cAtlas::setScale();
    // Each call does one step of the load and returns true once the load is done, so the loop
    // needs no body.
    while (!cAtlas::initNext()) {
    }
}

TEST(NamedPictures, AreInEveryAtlasSet) {
    const std::set<std::string> names = namedPictures();
    EXPECT_GT(names.size(), 100u);
    cAtlas::hasContext = [] { return true; };
    for (int screen : {480, 800, 1024}) {
        loadSet(screen);
        for (const std::string& name : names) {
            // Atlas names carry no .png ending. Without one, find returns npos and substr keeps
            // the whole name, so card.png and card both become card.
            std::string bare = name.substr(0, name.find(".png"));
            // An expectation, not an assertion, so that one run lists every missing picture of all
            // three sets.
            EXPECT_TRUE(cAtlas::getAtlasForTexture(bare)) << name << " missing from the " << cAtlas::postfix << " set";
        }
    }
}

// The creatures of the action round walk in frames of one size: each frame is centred as it is shown, so a
// frame of another size would make the creature jump.
TEST(NamedPictures, CreaturesWalkInFramesOfOneSize) {
    cAtlas::hasContext = [] { return true; };
    for (int screen : {480, 800, 1024}) {
        loadSet(screen);
        for (const char* creature : {"spider", "beetle"}) {
            const auto frames = framesOf(creature);
            // Without this a linkage that finds no frames would pass, as the loop below would have
            // nothing to compare. A failure ends the whole test, including the sets still to come.
            ASSERT_GE(frames.size(), 4u) << creature << " in the " << cAtlas::postfix << " set";
            for (const auto& f : frames) {
                // Frames are measured against the first frame of the same creature in the same
                // set; the spider and the beetle may differ in size, and so may the sets.
                EXPECT_EQ(f->width(), frames.front()->width()) << creature;
                EXPECT_EQ(f->height(), frames.front()->height()) << creature;
            }
        }
    }
}

} // namespace
