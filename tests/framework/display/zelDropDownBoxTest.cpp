/*
 * Checks a drop-down box from its drawn bitmap up to taps that arrive through the engine. Tests
 * that need a live box build the same three-entry one with makeBox and send tapAt a y measured
 * from its top, in rows 26 high: row 0 is the box itself, and entry i lies in row i + 1. A first
 * tap opens the list, and a tap on an enabled entry selects it and closes the list again. The
 * change callback counts into an int owned by the test, which tells a new text apart from a mere
 * new index.
 */
#include "framework/display/zelDropDownBox.h"

#include "framework/display/zelImage.h"
#include "framework/text/zelQuadBatch.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kBack = 0xFF202020u;
// The alpha of 0x80 tells the outline from the arrow, which has the same colour at full alpha,
// 0xFFC0A040.
constexpr std::uint32_t kLine = 0x80C0A040u;

// Entries 0 and 2 share the text "Easy", so the index can change while the text stays the same.
// The box keeps the raw pointer in its callback, so the int must outlive the last call.
std::shared_ptr<zelDropDownBox> makeBox(int* changes, bool centred = true) {
    loadGameArt();
    return std::make_shared<zelDropDownBox>(
        "box", std::vector<std::string>{"Easy", "Hard", "Easy"}, kBack, kLine, cFontManager::getStandardFont(), 24, 100,
        50, 200, [changes] { ++*changes; }, centred);
}

TEST(zelDropDownBox, SizesClosedAndOpen) {
    int changes = 0;
    auto box = makeBox(&changes);
    EXPECT_EQ(box->boxWidth(), 234);
    EXPECT_EQ(box->rowHeight(), 28);
    EXPECT_DOUBLE_EQ(box->background()->width(), 234);
    EXPECT_DOUBLE_EQ(box->background()->height(), 28);
    // The box is centred on its position, so the holder starts half its size up and left: 234 / 2
    // = 117 and 28 / 2 = 14.
    EXPECT_DOUBLE_EQ(box->holderSprite()->x(), -117);
    EXPECT_DOUBLE_EQ(box->holderSprite()->y(), -14);
    box->tapAt(10);
    EXPECT_TRUE(box->isOpen());
    // Four rows of 28: the box's own row and the three entries.
    EXPECT_DOUBLE_EQ(box->background()->height(), 112);
    for (const auto& label : box->entryLabels()) {
        EXPECT_TRUE(label->visible());
    }
    box->tapAt(5); // the box's own row closes without a change
    EXPECT_FALSE(box->isOpen());
    EXPECT_DOUBLE_EQ(box->background()->height(), 28);
    EXPECT_FALSE(box->entryLabels()[0]->visible());
    EXPECT_EQ(changes, 0);
}

TEST(zelDropDownBox, TheArrowPointsDownClosedAndUpOpen) {
    const auto closed = zelDropDownBox::drawBackground(234, 28, 24, 3, false, kBack, kLine);
    const auto open = zelDropDownBox::drawBackground(234, 28, 24, 3, true, kBack, kLine);
    ASSERT_EQ(closed.height, 28);
    ASSERT_EQ(open.height, 112);
    // The outline and the inside.
    EXPECT_EQ(closed.pixel(0, 0), kLine);
    EXPECT_EQ(closed.pixel(233, 27), kLine);
    EXPECT_EQ(closed.pixel(5, 5), kBack);
    // a = 8, ay = 10, ax = 213: the rows of the arrow, opaque, 16 wide at the widest.
    auto rowWidth = [](const platform::Bitmap& b, int y) {
        int n = 0;
        for (int x = 0; x < b.width; ++x) {
            n += b.pixel(x, y) == (kLine | 0xFF000000u);
        }
        return n;
    };
    // The arrow narrows by one pixel on each side per row: 16 wide in row 10, 16 - 2 * 7 = 2 in
    // row 17, so 8 rows. Open, it is mirrored and sits one row lower, from 11 to 18.
    int rows = 0;
    for (int y = 0; y < closed.height; ++y) {
        rows += rowWidth(closed, y) > 0;
    }
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(rowWidth(closed, 10), 16);
    EXPECT_EQ(rowWidth(closed, 17), 2);
    EXPECT_EQ(closed.pixel(213, 10), kLine | 0xFF000000u);
    EXPECT_EQ(rowWidth(open, 18), 16);
    EXPECT_EQ(rowWidth(open, 11), 2);
    EXPECT_EQ(rowWidth(open, 10), 0);
}

TEST(zelDropDownBox, SelectingCallsOnChangeOnlyForAnotherText) {
    int changes = 0;
    auto box = makeBox(&changes);
    box->tapAt(0);
    // y 55 falls in row 55 / 26 = 2, and taking off the box's own row gives entry 1.
    box->tapAt(2 * 26 + 3); // entry 1, "Hard"
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->selectedIndex(), 1);
    EXPECT_EQ(box->selectedValue(), "Hard");
    EXPECT_EQ(changes, 1);
    box->setSelectedIndex(0);
    EXPECT_EQ(changes, 2);
    box->setSelectedIndex(2); // the same text as entry 0
    EXPECT_EQ(box->selectedIndex(), 2);
    EXPECT_EQ(changes, 2);
    // An index past either end is ignored and the selection stays at 2.
    box->setSelectedIndex(3);
    box->setSelectedIndex(-1);
    EXPECT_EQ(box->selectedIndex(), 2);
}

TEST(zelDropDownBox, DisabledEntriesAndTapsBelowTheListChangeNothing) {
    int changes = 0;
    auto box = makeBox(&changes);
    box->disableIndex(0);
    EXPECT_FALSE(box->getIndexState(0));
    EXPECT_DOUBLE_EQ(box->entryLabels()[0]->alpha(), 0.15);
    box->tapAt(1);
    box->tapAt(26 + 1); // entry 0, disabled: the list stays open
    EXPECT_TRUE(box->isOpen());
    // y 105 falls in row 4, which would be entry 3. It is still inside the open background, 112
    // high, yet hits no entry.
    box->tapAt(4 * 26 + 1); // below the last entry
    EXPECT_TRUE(box->isOpen());
    box->enableIndex(0);
    EXPECT_DOUBLE_EQ(box->entryLabels()[0]->alpha(), 1);
    EXPECT_TRUE(box->getIndexState(0));
    EXPECT_FALSE(box->getIndexState(3));
    EXPECT_FALSE(box->getIndexState(-1));
    box->disableIndex(7); // ignored
    box->destroy();
}

} // namespace

#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"

namespace {

TEST(zelDropDownBox, ATapThroughTheEngineSelectsTheEntryUnderTheFinger) {
    int changes = 0;
    auto box = makeBox(&changes); // centred on (100, 50)
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); });
    engine.setViewPort({0, 0, 1024, 600});
    engine.stage().addChild(box);
    auto tap = [&](double x, double y) {
        engine.pointerDown(x, y);
        engine.pointerUp(x, y);
    };
    // The closed box spans x -17 to 217 and y 36 to 64 on the stage, so the second tap at x 60 is
    // also within its width.
    tap(100, 50); // the closed box
    ASSERT_TRUE(box->isOpen());
    // Entry 1 ("Hard") lies at holder y 52..78, the holder's top at 50 - 14.
    tap(60, 36 + 60);
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->selectedValue(), "Hard");
    EXPECT_EQ(changes, 1);
    box->destroy();
}

} // namespace
