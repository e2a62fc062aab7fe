// The game's standard button with its real pictures and caption font: the caption box, the shrink of a
// larger caption into it, and the pictures of the three states.
#include "tests/support/ArtFixture.h"

#include "framework/display/zelButton.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

class ButtonArtTest : public ::testing::Test {
protected:
    void SetUp() override { loadGameArt(); }
};

TEST_F(ButtonArtTest, StandardButtonCaptionShrinksIntoItsBox) {
    zelBitmapFont* font = cFontManager::getStandardFont();
    ASSERT_NE(font, nullptr);
    auto button = std::make_shared<zelButton>("btnStandard", "btnStandard_over", "btnStandard_down");
    EXPECT_NE(button->overState(), button->upState());
    EXPECT_NE(button->downState(), button->upState());
    const double h = button->upState()->height();

    button->setText("Play", font);
    const platform::Rect box = button->textBounds();
    EXPECT_DOUBLE_EQ(box.height, 36);
    EXPECT_DOUBLE_EQ(box.y, h / 2 - 18);
    EXPECT_GT(button->caption()->numQuads(), 0u);
    EXPECT_LE(font->lastFontSize, 32);

    // The box keeps its 36 units: a size-48 caption is laid out smaller, into it.
    button->setText("Play", font, 48);
    EXPECT_DOUBLE_EQ(button->textBounds().height, 36);
    EXPECT_LT(font->lastFontSize, 48);
    EXPECT_EQ(button->currentSize, 48);
    EXPECT_EQ(button->currentFont, font);

    // A null font keeps the current one, and the same text is laid out again.
    const std::size_t quads = button->caption()->numQuads();
    button->setText("Play", nullptr, 20);
    EXPECT_EQ(button->currentFont, font);
    EXPECT_EQ(button->caption()->numQuads(), quads);
    EXPECT_DOUBLE_EQ(font->lastFontSize, 20);
}

TEST_F(ButtonArtTest, PressShowsTheDownPictureAndNudgesTheCaption) {
    auto stage = std::make_shared<platform::Stage>(1024, 600);
    platform::TouchProcessor pointer(*stage);
    auto button = zelButton::createButton("Play", "btnPlay", cFontManager::getStandardFont(), {}, 100, 100,
                                          "btnStandard", "btnStandard_over", "btnStandard_down", stage.get());
    const double x = button->caption()->x(), y = button->caption()->y();
    pointer.touch(1, platform::TouchPhase::Began, 150, 120);
    EXPECT_EQ(button->currentTexture(), button->downState());
    EXPECT_DOUBLE_EQ(button->caption()->x(), x + 2);
    EXPECT_DOUBLE_EQ(button->caption()->y(), y + 2);
    pointer.touch(1, platform::TouchPhase::Ended, 150, 120);
    EXPECT_EQ(button->currentTexture(), button->overState());
    EXPECT_DOUBLE_EQ(button->caption()->x(), x);
}
