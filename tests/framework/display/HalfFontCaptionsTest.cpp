// The dialogs' button captions are drawn in the half font at their files' sizes: the font is baked large enough
// that none of them is blown up past one and a half times, where its glyphs would turn soft.
#include "framework/display/zelDialog.h"

#include "framework/display/zelButton.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelBitmapFont.h"
#include "platform/embed/Embedded.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(HalfFontCaptions, NoDialogCaptionIsScaledPastOneAndAHalf) {
    loadGameArt();
    cLanguage::init("english");
    zelDialog::standardButton = "btnStandard";
    zelDialog::standardButtonOver = "btnStandard_over";
    zelDialog::standardButtonDown = "btnStandard_down";
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    ASSERT_NE(half, nullptr);
    int captions = 0;
    for (const std::string& name : platform::embedded::names("dialogs/")) {
        if (!name.ends_with(".xml")) {
            continue;
        }
        auto d = zelDialog::load(platform::embedded::text(name), nullptr, cFontManager::getStandardFont(), half);
        for (const auto& b : d->buttons()) {
            if (b->currentFont != half || b->currentText.empty()) {
                continue;
            }
            ++captions;
            EXPECT_LE(b->currentSize, 1.5 * half->size())
                << name << ": " << b->identifier << " \"" << b->currentText << "\" at " << b->currentSize;
        }
    }
    EXPECT_GT(captions, 0);
}

} // namespace
