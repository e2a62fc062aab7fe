// Buttons that stand side by side caption alike: the row takes the size at which its longest caption fits,
// on the screen, whatever each button's scale; a row whose captions all fit keeps its size.
#include "framework/display/zelButton.h"

#include "framework/text/cFontManager.h"
#include "framework/text/zelBitmapFont.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/TextFit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::shared_ptr<zelButton> captioned(const std::string& text, double scale = 1) {
    auto b = std::make_shared<zelButton>("btnStandard", "btnStandard_over", "btnStandard_down");
    b->setScale(scale);
    b->setText(text, cFontManager::fntStandardHalf.get(), 32);
    return b;
}

// The size a caption is drawn at on the screen.
double drawnSize(const zelButton& b) {
    const auto box = b.textBounds();
    return fittedSize(b.currentFont, b.currentText, box.width, box.height, b.currentSize) * b.scaleY();
}

TEST(CaptionAlike, TheRowTakesTheSizeOfItsLongestCaptionOnTheScreen) {
    loadGameArt();
    auto shortOne = captioned("Classic");
    auto longOne = captioned("How to Play Classic Adventure");
    auto large = captioned("Layouts", 2);
    const double longest = drawnSize(*longOne);
    ASSERT_LT(longest, drawnSize(*shortOne)) << "the long caption must shrink for the case to mean anything";

    zelButton::captionAlike({shortOne.get(), nullptr, longOne.get(), large.get()});
    for (const auto* b : {shortOne.get(), longOne.get(), large.get()}) {
        EXPECT_NEAR(drawnSize(*b), longest, 2.0) << b->currentText;
        EXPECT_LE(drawnSize(*b), longest) << b->currentText << " stands out larger";
    }
    EXPECT_EQ(longOne->currentText, "How to Play Classic Adventure");
}

TEST(CaptionAlike, ARowWhoseCaptionsAllFitKeepsItsSize) {
    loadGameArt();
    auto a = captioned("Yes");
    auto b = captioned("No");
    zelButton::captionAlike({a.get(), b.get()});
    EXPECT_EQ(a->currentSize, 32);
    EXPECT_EQ(b->currentSize, 32);
}

} // namespace
