// The scene base's part of a rewarded video's outcome: what each kind of video credits, and which box
// follows; the get-coins dialog's offers as the tuning table and the server settings make them.
#include "framework/language/cLanguage.h"
#include "src/ServerSettings.h"
#include "src/common/dialogs/cRewardOutcome.h"
#include "src/core/cMain.h"
#include "tests/support/EconomyFixture.h"

#include <gtest/gtest.h>

namespace {

using R = cRewardOutcome;

class RewardOutcome : public ::testing::Test, public test_support::EconomyFixture {
protected:
    RewardOutcome() {
        cLanguage::init("english");
        cMain::loadMonetary(); // 100 coins, no diamonds
    }
};

TEST_F(RewardOutcome, TheOffersReadTheTuningTableAndTheServersOverride) {
    R::Amounts a = R::readAmounts();
    EXPECT_EQ(a.movieReward, 170);
    EXPECT_EQ(a.surveyReward, 1000);
    EXPECT_EQ(a.surveyRewardDiamonds, 1);
    EXPECT_EQ(a.chestReward, 200);
    EXPECT_EQ(R::videoBonusText(a), "170 Coins!");
    EXPECT_EQ(R::surveyBonusText(a), "1,000 Coins\n+1 Diamonds!");
    ServerSettings::init("<s><server><property id=\"movieReward\" value=\"250\"/>"
                         "<property id=\"surveyReward\" value=\"-5\"/></server></s>");
    a = R::readAmounts();
    EXPECT_EQ(R::videoBonusText(a), "250 Coins!");
    EXPECT_EQ(a.surveyReward, 1000); // a value the game cannot pay keeps the tuning value
}

TEST_F(RewardOutcome, ACompletedVideoPaysByItsKind) {
    ServerSettings::init("<s><server><property id=\"movieReward\" value=\"250\"/></server></s>");
    struct Case {
        std::int32_t awardType;
        std::int32_t coins, diamonds; // credited
        std::string header, body;
    } cases[] = {
        {R::MOVIE_COINS_AWARD, 250, 0, "Completed!", "You earned 250 coins!"},
        {R::SURVEY_COINS_AWARD, 1000, 1, "Completed!", "You earned 1,000 coins!\nDiamonds: +1"},
        // The card games pay extra cards and extra time themselves; the base credits nothing for them.
        {R::MOVIE_CARDS_AWARD, 0, 0, "", ""},
        {R::MOVIE_TIME_AWARD, 0, 0, "", ""},
        {R::MOVIE_EXTRA_COINS_AWARD, 0, 0, "", ""},
        {0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awardType);
        cMain::coins = 100;
        cMain::diamonds = 0;
        cMain::bVideoRewardAvailable = true;
        events.clear();
        const R::Outcome out = R::rewardComplete(c.awardType);
        EXPECT_EQ(out.coins, c.coins);
        EXPECT_EQ(out.diamonds, c.diamonds);
        EXPECT_EQ(cMain::coins, 100 + c.coins);
        EXPECT_EQ(cMain::diamonds, c.diamonds);
        EXPECT_EQ(out.bBox, !c.header.empty());
        EXPECT_EQ(out.header, c.header);
        EXPECT_EQ(out.body, c.body);
        EXPECT_FALSE(out.bOkRescues); // the box's OK resumes the scene
        EXPECT_EQ(cMain::bVideoRewardAvailable, c.awardType != R::MOVIE_COINS_AWARD);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0], (std::pair<std::string, std::string>{"rewarded_ad_complete", ""}));
        if (c.awardType == R::MOVIE_COINS_AWARD) {
            // Paid through the wallet's video award: reported, and its sound kept for the return.
            EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"Rewarded Ad Coins", "250"}));
        }
    }
    // The last payment (the survey's, over a wallet of 100) is on disk.
    crashAndRestart();
    cMain::loadMonetary();
    EXPECT_EQ(cMain::coins, 1100);
    EXPECT_EQ(cMain::diamonds, 1);
}

TEST_F(RewardOutcome, AFailedOrDismissedVideoPaysNothing) {
    struct Case {
        const char* name;
        R::Outcome out;
        bool bBox, bResume;
    };
    cMain::bVideoRewardAvailable = true;
    const Case cases[] = {
        {"failed", R::rewardFailed(), true, false},
        {"dismissed in a card game", R::rewardDismissed(true), true, false},
        {"dismissed elsewhere", R::rewardDismissed(false), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.out.coins, 0);
        EXPECT_EQ(c.out.bBox, c.bBox);
        EXPECT_EQ(c.out.bResumeScene, c.bResume);
        if (c.bBox) {
            EXPECT_EQ(c.out.header, "Reward");
            EXPECT_EQ(c.out.body, "The video did not finish, so no reward was given.");
            EXPECT_TRUE(c.out.bOkRescues);
        }
    }
    EXPECT_FALSE(cMain::bVideoRewardAvailable);
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(logLines, (std::vector<std::string>{"rewardFailed", "rewardDismissed", "rewardDismissed"}));
}

} // namespace
