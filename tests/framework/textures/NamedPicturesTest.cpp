// Every picture that the dialog files, the scene files, the framework and the cards name is in the atlas
// pages of every set, so that no one meets the placeholder in play.
#include "framework/display/zelS3DInit.h"
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"

#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace {

std::set<std::string> namedPictures() {
    std::set<std::string> names;
    for (const std::string& file : platform::embedded::names("dialogs/")) {
        std::string_view xml = platform::embedded::text(file);
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size())) << file;
        for (pugi::xpath_node n : doc.select_nodes("//textureLinkage")) {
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
        for (pugi::xpath_node n : doc.select_nodes("//linkage")) {
            if (*n.node().child_value()) {
                names.insert(n.node().child_value());
            }
        }
    }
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
    for (const char* v : values) {
        names.insert(v);
        names.insert(std::string("red_") + v);
    }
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
    return names;
}

TEST(NamedPictures, AreInEveryAtlasSet) {
    const std::set<std::string> names = namedPictures();
    EXPECT_GT(names.size(), 100u);
    cAtlas::hasContext = [] { return true; };
    for (int screen : {480, 800, 1024}) {
        zelTexture::resetForTests();
        cAtlas::currentStep = 0;
        cAtlas::initLoader(screen);
        zelS3DInit::atlasScale = cAtlas::setScale();
        while (!cAtlas::initNext()) {
        }
        for (const std::string& name : names) {
            std::string bare = name.substr(0, name.find(".png"));
            EXPECT_TRUE(cAtlas::getAtlasForTexture(bare)) << name << " missing from the " << cAtlas::postfix << " set";
        }
    }
}

} // namespace
