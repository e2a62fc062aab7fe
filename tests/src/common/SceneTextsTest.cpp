// The scene files' labels that take their text from the language table: a label's identifier is its
// language key, so a new key in the table can silently replace a scene's own text.
#include "framework/language/cLanguage.h"
#include "src/common/cSceneData.h"
#include "tests/support/WordList.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

void eachLabel(const cSceneObject& o, const std::function<void(const cSceneObject&)>& fn) {
    for (const auto& c : o.children) {
        if (c.type == "text") {
            fn(c);
        }
        eachLabel(c, fn);
    }
}

TEST(SceneTexts, LabelsWithALanguageTextAreTheReviewedOnes) {
    cLanguage::init("english");
    cSceneData::init();
    std::set<std::string> withText;
    for (const auto* scene :
         {&cSceneData::menuXML, &cSceneData::gameXML, &cSceneData::gameOverXML, &cSceneData::gameOverMapXML,
          &cSceneData::sSelectXML, &cSceneData::mapXML, &cSceneData::paygateXML, &cSceneData::prePlayXML,
          &cSceneData::helpXML, &cSceneData::completeXML}) {
        eachLabel(*scene, [&](const cSceneObject& label) {
            if (cLanguage::hasText(label.identifier)) {
                withText.insert(label.identifier);
            }
        });
    }
    // Reviewed: "coins" and "diamonds" are written by the scene base before the first frame, the first "cost"
    // and "finalScore" by their owners, and "time" by the card games at their start; the others are headers,
    // labels and help pages that the table is meant to give.
    const auto reviewed =
        words("PyramidCompleteText SelectPowerupsHeader adventureHelpText1 adventureHelpText2 adventureHelpText3 "
              "adventureHelpText4 adventureHelpText5 adventureHelpText6 adventureHelpText7 adventureHelpText8 "
              "adventureHelpText9 bonusCoinsHeader classicHelp1 classicHelp2 coins cost diamonds earnedCoinsHeader "
              "finalScore helpFor howToPlayAdventure howToPlayClassic howToPlayLayouts instance6 instance7 "
              "layout_header presetHelp1 presetHelp2 presetHelp3 time");
    EXPECT_EQ(std::vector<std::string>(withText.begin(), withText.end()), reviewed);
}

} // namespace
