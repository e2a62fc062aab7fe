// The shared confirmation and toggle box show language texts in fixed places: a header at size 42 across
// the frame, a body in a fixed box. Every header the game puts there must stand inside the frame's
// border, and every body must stay readable in its box.
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/TextFit.h"
#include "tests/support/WordList.h"

#include <gtest/gtest.h>

namespace {

// Headers of the confirmation and of the toggle box, as the scenes ask for them.
constexpr std::string_view kHeaders =
    "quit paused error success completed confirmation need_more_coins locked reward reward_videos sorry surprise "
    "complete congratulations wrong_floor coins_needed diamonds_needed diamonds_and_coins puzzle coins_returned "
    "contacting_server enter_code credits need_help_header not_available purchased "
    "important more_cards battle_mode collect_cards monte solve_puzzle";

// Bodies of the confirmation (175 high at size 38, shrinking) and of the toggle box (200 high at 24).
constexpr std::string_view kConfirmationBodies =
    "quit_body paused_body error_code_body error_purchase score_success score_error coins_reward cd_reward "
    "confirmation_card_purchase coins_cards_fail locked_body locked_body_cards reward_fail_body "
    "reward_not_available not_enough_coins surprise_coins complete_body pyramid_complete already_unlocked "
    "wrong_floor_monte coins_needed_body diamonds_needed_body coins_and_diamonds_needed_body puzzle_body "
    "coins_returned_body quit_menu_body reward_videos_body need_help_body need_help_time_body purchase_b1 "
    "purchase_b2 purchase_b3 please_wait";
constexpr std::string_view kToggleBodies =
    "important_body more_cards_body attack_help_spiders attack_help_beetles collect_body monte_body solve_puzzle_body";

// A body with its placeholders filled by values of the longest kind the game passes.
std::string filled(const std::string& key) {
    return cLanguage::getText(key, "100,000", "10", "s");
}

TEST(MessageTexts, HeadersStandInsideTheFrameAndBodiesStayReadable) {
    loadGameArt();
    cLanguage::init("english");
    zelDialog::setDefaults(11, 10, 11, 10, 0xFF000000u, 0.95);
    const zelDialog box(424, 368);
    const auto edge = zelTexture::fromLinkage("left_vertical.png");
    ASSERT_TRUE(edge);
    // Inside the left and right edge tiles, which stand stepRight and stepLeft in from the frame's sides.
    const double inner = box.frameWidth() - zelDialog::stepLeft - zelDialog::stepRight - 2 * edge->width();

    auto* standard = cFontManager::getStandardFont();
    for (const auto& key : words(kHeaders)) {
        ASSERT_TRUE(cLanguage::hasText(key)) << key;
        zelQuadBatch scratch;
        const double w =
            standard->fillQuadBatch(scratch, 100000, 100, cLanguage::getText(key), 42, 0xFFFFFF, "left", "top", false);
        EXPECT_LE(w, inner) << key << " \"" << cLanguage::getText(key) << "\"";
    }
    // The bodies are as wide as the room inside the border, a few units clear of it.
    const double body = box.inside().width - 12;
    auto* half = cFontManager::fntStandardHalf.get();
    for (const auto& key : words(kConfirmationBodies)) {
        EXPECT_GE(fittedSize(half, filled(key), body, 175, 38), 24) << key;
    }
    for (const auto& key : words(kToggleBodies)) {
        EXPECT_EQ(fittedSize(half, filled(key), body, 200, 24), 24) << key;
    }
}

} // namespace
