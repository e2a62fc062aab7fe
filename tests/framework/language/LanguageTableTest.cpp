// Checks the shipped English table: every key the game asks for by name has a text, and no dialog or
// scene identifier picks up a language text by accident.
#include "framework/language/cLanguage.h"
#include "platform/embed/Embedded.h"
#include "tests/support/WordList.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <iostream>
#include <set>

namespace {

// Keys the game's code asks for by name, and the head of the table with its fixed order.
constexpr std::string_view kAskedKeys =
    "already_unlocked attack_help_beetles attack_help_spiders back battle_mode best_score bonus_points "
    "btnAdventure btnClassic btnFacebook btnHelp btnLayouts btnMap btnMore btnPlay btnPlayTimed btnPlayUnTimed "
    "btnRemoveAds btnScores btnSubmit btnTwitter buy_now cancel cards cd_reward close close_credits coins "
    "coins_and_diamonds_needed_body coins_cards_fail coins_earned coins_needed coins_needed_body coins_returned "
    "coins_returned_body coins_reward collect_body collect_cards complete complete_body completed confirmation "
    "confirmation_card_purchase congratulations contacting_server credits diamonds diamonds_and_coins "
    "diamonds_needed diamonds_needed_body dont_show_again enter_code enter_here error error_code_body "
    "error_purchase extra_jokers free free_coins free_play_day free_play_day_body go golden_cards great_job "
    "high_scores high_scores_body important important_body joker_appear jokers level_complete level_complete_map "
    "level_failed locked locked_body locked_body_cards main_menu monte monte_body more_cards more_cards_body "
    "more_time need_help_body need_help_header need_help_time_body need_more_coins needed next no no_thanks "
    "not_available not_enough_coins ok orDidIt orIsIt paused paused_body please_wait preset preset_level prev "
    "purchase_b1 purchase_b2 purchase_b3 purchased puzzle puzzle_body pyramid_complete quit quit_body quit_button "
    "quit_menu_body rCards rCost rTime redeem resume reveal reveal_cards revealed reward reward_fail_body "
    "reward_not_available reward_videos reward_videos_body score_error score_success select_cards select_group "
    "show_scores skip_puzzle solve_puzzle solve_puzzle_body sorry streak_info success surprise surprise_coins "
    "tab_cards tab_coins tab_diamonds time time_bonus unlock unlock_cards unlock_now various vid_not_available "
    "video_earn_coins video_extend_play "
    "video_extend_play_time wrong_floor wrong_floor_monte x2 yes "
    // the table's head
    "main_menu btnMenu videoTitle videoHeader surveyHeader btnRedeem btnCoinShop btnClose done usecoins_cards "
    "coinsHeader coinsHeaderTitle classicHelp1 classicHelp2 presetHelp1 presetHelp2 presetHelp3 howToPlayLayouts "
    "howToPlayAdventure howToPlayClassic helpFor btnRestore btnPlayUntimed "
    "adventureHelpText1 adventureHelpText2 adventureHelpText3 adventureHelpText4 adventureHelpText5 "
    "adventureHelpText6 adventureHelpText7 adventureHelpText8 adventureHelpText9 "
    // scene texts that keep their language text, and the daily-bonus and level-complete dialogs
    "finalScore instance7 earnedCoinsHeader bonusCoinsHeader layout_header SelectPowerupsHeader cost "
    "PyramidCompleteText instance6 freeheader freebody nextlevel";

TEST(LanguageTable, EveryKeyTheGameAsksForHasAText) {
    cLanguage::init("english");
    for (const auto& key : words(kAskedKeys)) {
        EXPECT_TRUE(cLanguage::hasText(key)) << key;
        EXPECT_FALSE(cLanguage::getText(key).empty()) << key;
    }
}

// Identifiers that several dialogs and scenes share and that their owners fill in code: a language text
// for any of them would silently re-caption every other file that uses the name.
TEST(LanguageTable, SharedIdentifiersHaveNoText) {
    cLanguage::init("english");
    for (const auto& id : words("header body description points price notset paid_reward coins_cost cost_text "
                                "menu headerText score level text toggle toggletext")) {
        EXPECT_FALSE(cLanguage::hasText(id)) << id;
    }
}

void collectIdentifiers(const pugi::xml_node& node, std::set<std::string>& out) {
    for (auto child : node.children()) {
        if (std::string_view(child.name()) == "identifier") {
            out.insert(child.text().get());
        }
        collectIdentifiers(child, out);
    }
}

// The reviewed list of dialog identifiers that take their caption from the table. A new entry here
// means a file's own text is replaced: check every file that uses the identifier before adding it.
TEST(LanguageTable, DialogIdentifiersWithALanguageTextAreTheReviewedOnes) {
    cLanguage::init("english");
    std::set<std::string> withText;
    for (const auto& name : platform::embedded::names()) {
        if (!name.ends_with(".xml") || (!name.starts_with("dialogs/") && !name.starts_with("scenes/"))) {
            continue;
        }
        pugi::xml_document doc;
        auto text = platform::embedded::text(name);
        ASSERT_TRUE(doc.load_buffer(text.data(), text.size())) << name;
        std::set<std::string> ids;
        collectIdentifiers(doc, ids);
        std::vector<std::string> listed;
        for (const auto& id : ids) {
            if (cLanguage::hasText(id)) {
                listed.push_back(id);
                if (name.starts_with("dialogs/")) {
                    withText.insert(id);
                }
            }
        }
        std::cout << name << ":";
        for (const auto& id : listed) {
            std::cout << ' ' << id;
        }
        std::cout << '\n';
    }
    // Reviewed: "back" names an image (images take no text); "cost" and "coins" are texts their owners fill
    // before the dialog shows; "cards", "coins", "diamonds", "next" and "prev" are image buttons, which the
    // loader captions with the empty text; the rest are captions the table is meant to give.
    const auto reviewed = words("back btnClose btnCoinShop btnRedeem cards close coins coinsHeader coinsHeaderTitle "
                                "cost diamonds freebody freeheader level_complete next nextlevel no_thanks prev "
                                "redeem resume surveyHeader usecoins_cards videoHeader videoTitle");
    if (!withText.empty()) {
        EXPECT_EQ(std::vector<std::string>(withText.begin(), withText.end()), reviewed);
    }
}

} // namespace
