/*
 * Checks how dialog files are turned into plain data, without building a display object. Small XML
 * texts written in the tests pin down the rules for rounding, missing elements, colours and the
 * matching of items to their places. The last test then runs the embedded game files through the
 * same parser and compares them with a table of sizes and item counts.
 */
#include "framework/display/zelDialogData.h"
#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>

namespace {

TEST(zelDialogData, PositionsRoundHalfUpwardsAndMissingElementsReadAsZeroOrEmpty) {
    // The count of 3 fixes how many buttons there are, and each place is filled from the item with
    // that id. So place 1 is empty, and the item with id 5 is never read.
    const auto d = zelDialogData::parse(R"(<dialog>
        <width>546</width>
        <defaults><backgroundColor>0x00FF00</backgroundColor><stepRight>11</stepRight></defaults>
        <buttons><count>3</count>
            <button id="0"><x>10.5</x><y>-10.5</y><identifier>a</identifier><fontsize>39</fontsize></button>
            <button id="2"><x>2.49</x><y>7</y><text>Two
lines</text></button>
            <button id="5"><x>99</x><identifier>beyond the count</identifier></button>
        </buttons>
    </dialog>)");
    EXPECT_EQ(d.width, 546);
    EXPECT_EQ(d.height, 0);
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.backgroundColor, 0x00FF00u);
    EXPECT_EQ(d.stepRight, 11);
    EXPECT_EQ(d.stepUp, 0);
    EXPECT_EQ(d.backAlpha, 0); // no backAlpha: a fully transparent background
    ASSERT_EQ(d.buttons.size(), 3u);
    EXPECT_EQ(d.buttons[0].x, 11);
    // Halves go up and not away from zero: 10.5 becomes 11, but -10.5 becomes -10.
    EXPECT_EQ(d.buttons[0].y, -10);
    EXPECT_EQ(d.buttons[0].identifier, "a");
    EXPECT_EQ(d.buttons[0].fontsize, 39);
    EXPECT_EQ(d.buttons[1].identifier, ""); // no item carries id 1: built from empty values
    EXPECT_EQ(d.buttons[1].x, 0);
    EXPECT_EQ(d.buttons[2].x, 2);
    EXPECT_EQ(d.buttons[2].text, "Two\nlines");
    EXPECT_TRUE(d.texts.empty());
}

// The whole text has to be a number: "12z" gives 0 and not 12, and "ff000000" gives 0 because hex
// digits count just after "0x". The result is an unsigned 32-bit value, so 0xff000000 fits.
TEST(zelDialogData, ColoursReadDecimalOrHexAfter0xAndAnythingElseAsZero) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"ff000000", 0}, {"0", 0},   {"255", 255}, {"0xff000000", 0xff000000u}, {"0x12ab", 0x12ab}, {"", 0},
        {"0x", 0},       {"12z", 0}, {"-5", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(zelDialogData::parseColor(text), value) << text;
    }
}

// Two rules meet in one image. The position comes from the item whose id equals the place, while
// identifier, texture and makeButton come from the item that stands at that place in the file.
// With the ids swapped, place 0 gets x 1 from the second item and "first" from the first.
TEST(zelDialogData, ImagesTakeTheirLookOfTheItemAtTheSamePlaceInTheDocument) {
    const auto d = zelDialogData::parse(R"(<dialog><images><count>2</count>
        <image id="1"><x>5</x><y>6</y><identifier>first</identifier><textureLinkage>a.png</textureLinkage>
            <makeButton>true</makeButton></image>
        <image id="0"><x>1</x><y>2</y><identifier>second</identifier><textureLinkage>b</textureLinkage>
            <makeButton>True</makeButton></image>
    </images></dialog>)");
    ASSERT_EQ(d.images.size(), 2u);
    EXPECT_EQ(d.images[0].x, 1);
    EXPECT_EQ(d.images[0].identifier, "first");
    EXPECT_EQ(d.images[0].textureLinkage, "a.png");
    EXPECT_TRUE(d.images[0].makeButton);
    EXPECT_EQ(d.images[1].x, 5);
    EXPECT_EQ(d.images[1].identifier, "second");
    EXPECT_FALSE(d.images[1].makeButton); // exactly "true" only
}

TEST(zelDialogData, ABrokenOrEmptyFileGivesAnEmptyDialog) {
    // Four ways to end up empty: no text, an unclosed root, a root of another name whose width
    // must not be picked up, and a negative count that must not reach a container's size.
    for (const char* xml : {"", "<dialog>", "<other><width>5</width></other>",
                            "<dialog><buttons><count>-4</count>"
                            "</buttons></dialog>"}) {
        const auto d = zelDialogData::parse(xml);
        EXPECT_EQ(d.width, 0) << xml;
        EXPECT_TRUE(d.buttons.empty()) << xml;
    }
}

TEST(zelDialogData, TheGameFilesAreComplete) {
    struct Expect {
        const char* file;
        int w, h;
        double alpha;
        std::size_t buttons, texts, checkboxes, sliders, images;
    };
    // A new or changed dialog file needs its row here adjusted; the numbers are width, height,
    // background alpha and then the item counts in the order of the fields above.
    const Expect files[] = {
        {"paused", 546, 384, 0.95, 1, 2, 0, 0, 0},
        {"get_coins", 648, 622, 0.6, 3, 5, 0, 0, 6},
        {"store", 716, 486, 0.6, 1, 0, 0, 0, 4},
        {"gdpr", 648, 486, 0.95, 3, 2, 0, 0, 0},
        {"options", 648, 622, 0.95, 5, 6, 2, 2, 4},
        {"rescue_time_dialog", 546, 554, 0.6, 2, 4, 0, 0, 1},
        {"rescue_cards_dialog", 546, 554, 0.6, 2, 4, 0, 0, 1},
        {"out_of_coins", 648, 520, 0.6, 2, 6, 0, 0, 1},
        {"powerup_choice", 580, 384, 0.6, 2, 4, 0, 0, 1},
        {"level_complete", 546, 418, 0.6, 1, 3, 0, 0, 0},
        {"dailyfree", 648, 418, 0.6, 1, 2, 0, 0, 14},
        {"get_coins_new", 716, 486, 0.6, 2, 5, 0, 0, 5},
        {"store2", 716, 486, 0.6, 1, 0, 0, 0, 1},
    };
    for (const auto& f : files) {
        const std::string name = std::string("dialogs/") + f.file + ".xml";
        // A missing file ends the test here, before its text is asked for.
        ASSERT_TRUE(platform::embedded::exists(name)) << name;
        const auto d = zelDialogData::parse(platform::embedded::text(name));
        EXPECT_EQ(d.name, "default") << name;
        EXPECT_EQ(d.width, f.w) << name;
        EXPECT_EQ(d.height, f.h) << name;
        EXPECT_DOUBLE_EQ(d.backAlpha, f.alpha) << name;
        EXPECT_EQ(d.backgroundColor, 0u) << name;
        // Just the sum is checked: steps of 11, 11, 10 and 10 make 42.
        EXPECT_EQ(d.stepLeft + d.stepRight + d.stepDown + d.stepUp, 42) << name;
        EXPECT_EQ(d.buttons.size(), f.buttons) << name;
        EXPECT_EQ(d.texts.size(), f.texts) << name;
        EXPECT_EQ(d.checkboxes.size(), f.checkboxes) << name;
        EXPECT_EQ(d.sliders.size(), f.sliders) << name;
        EXPECT_EQ(d.images.size(), f.images) << name;
        for (const auto& item : d.buttons) {
            // A button reports a press by its identifier, so an empty one could not be told apart
            // by the dialog's owner.
            EXPECT_FALSE(item.identifier.empty()) << name;
        }
    }
    const auto coins = zelDialogData::parse(platform::embedded::text("dialogs/dailyfree.xml"));
    for (const auto& image : coins.images) {
        EXPECT_EQ(image.identifier, "coin.png");
        EXPECT_EQ(image.textureLinkage, "coin_small.png");
    }
}

} // namespace
