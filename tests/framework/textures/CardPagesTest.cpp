// The pictures a card game draws one after the other for its cards lie on one page in every set, so that a
// layout of cards is drawn in as few calls as its blend modes allow.
#include "framework/textures/cAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> cardPictures() {
    std::vector<std::string> names = {"card",   "joker", "red_joker", "joker_text", "heart",   "diamond",    "clubs",
                                      "spades", "jack",  "queen",     "king",       "scepter", "golden_card"};
    for (const char* rank :
         {"ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"}) {
        names.push_back(std::string(rank) + "_number");
        names.push_back("red_" + std::string(rank) + "_number");
    }
    for (int i = 0; i < 8; ++i) {
        names.push_back("back" + std::to_string(i));
        names.push_back("back" + std::to_string(i) + "_noshadow");
    }
    for (int i = 1; i <= 6; ++i) {
        names.push_back("spiderweb" + std::to_string(i));
    }
    return names;
}

TEST(CardPages, EveryCardPictureLiesOnOnePageInEverySet) {
    for (int width : {480, 800, 1024}) {
        cAtlas::hasContext = [] { return true; };
        cAtlas::currentStep = 0;
        cAtlas::initLoader(width);
        while (!cAtlas::initNext()) {
        }
        const auto page = cAtlas::getAtlasForTexture("card");
        ASSERT_TRUE(page) << cAtlas::postfix;
        for (const std::string& name : cardPictures()) {
            EXPECT_EQ(cAtlas::getAtlasForTexture(name), page) << name << " in the set " << cAtlas::postfix;
        }
    }
}

} // namespace
