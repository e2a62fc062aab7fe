// The get-coins dialog in the running game: its offers from the tuning and the server settings, Go with and
// without a video, the close callback, the coupon's boxes over a server on this machine (answers good and
// bad, a wait cancelled, a scene left, Back), and what every kind of rewarded video pays when it completes,
// fails or is dismissed.
#include "framework/display/zelCustomInput.h"
#include "framework/display/zelImage.h"
#include "framework/language/cLanguage.h"
#include "platform/input/TextInput.h"
#include "platform/net/UrlLoader.h"
#include "src/ServerSettings.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMap.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ShopGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::LocalHttpServer;

// Routed without a query, so one reply serves whatever code and random number a test sends.
constexpr const char* kCodes = "/data/zendral/codes/index.php";

class GetCoins : public ShopGame {
protected:
    // The host variable and the server settings outlive a single test, so they are cleared here
    // before the base fixture takes the game down.
    void TearDown() override {
        unsetenv("ZENDRAL_SETTINGS_HOST");
        ServerSettings::reset();
        ShopGame::TearDown();
    }
    // Buttons are pressed through their callbacks, so a dialog need not have dropped in first.
    void open(std::function<void()> closeCallback = nullptr) {
        // One frame is run after the call. Without a callback the dialog simply closes; with one,
        // the callback is handed over to the scene.
        scene()->showCoinsBox(std::move(closeCallback));
        frames();
    }
    bool dialogShown() { return scene()->coinsBox->visible(); }
    std::string offer(const char* id) { return scene()->coinsBox->getTextPointer(id)->currentText; }
    bool mark(const char* id) { return scene()->coinsBox->getImagePointer(id)->visible(); }

    // The game with a coupon server on this machine.
    void startWithServer() {
        // Set before the game starts, so the host is in place for whatever reads it from then on.
        setenv("ZENDRAL_SETTINGS_HOST", server.url("").c_str(), 1);
        start();
    }
    // Redeem Coupon, the code typed into the field, Redeem: the wait box.
    void redeem(const std::string& code) {
        // The dialog must be open already. The entry box, the wait box and the answer's box all
        // use the scene's one confirmation, which is why the same "yes" button means something
        // else at each stage. No frame runs after the last press, so the caller still finds the
        // wait box.
        press(scene()->coinsBox, "btnRedeem");
        frames();
        scene()->confirmation->setInputName(code);
        press(scene()->confirmation, "yes");
    }
    // Frames until the answer's box shows.
    void untilAnswered() {
        // Watches the header, so it works only while the wait box is showing. After a cancel or a
        // scene change the header has already moved on, and those tests watch the wallet instead.
        framesUntil([this] { return header() != "Checking..."; });
    }
    std::string sentCode() {
        const auto lines = server.requests();
        // Searches from the newest request back, so a test that redeems several codes gets the
        // last one. The 6 is the length of "?code=", and the text runs to the first "&":
        // "?code=Ab1&r=5" gives "Ab1". An ampersand inside a code is sent as %26, so it can't end
        // the text early. The result is still percent-encoded.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (const auto at = it->find("?code="); at != std::string::npos) {
                return it->substr(at + 6, it->find('&') - at - 6);
            }
        }
        return "";
    }

    LocalHttpServer server;
};

TEST_F(GetCoins, TheOffersAreReadFromTheTuningAndTheServerEachTimeTheDialogOpens) {
    start();
    open();
    EXPECT_EQ(offer("videoBonus"), "170 Coins!");
    EXPECT_EQ(offer("surveyBonus"), "1,000 Coins\n+1 Diamonds!");
    EXPECT_EQ(scene()->coinsBox->getButtonPointer("btnGoVideo")->currentText, "Go!");
    EXPECT_TRUE(mark("videoNot"));
    EXPECT_TRUE(mark("surveyNot"));
    // The dialog is closed and opened again because the offers are filled in on opening. The
    // settings now give 250 in place of 170, and the mark on the video goes once an ad is ready,
    // while the survey keeps its mark.
    press(scene()->coinsBox, "btnClose");
    ServerSettings::init("<x><server><property id=\"movieReward\" value=\"250\"/></server></x>");
    cEconomyLinks::isRewardedAdReady = [] { return true; };
    open();
    EXPECT_EQ(offer("videoBonus"), "250 Coins!");
    EXPECT_EQ(cStandardScene::movieReward, 250);
    EXPECT_FALSE(mark("videoNot"));
    EXPECT_TRUE(mark("surveyNot"));
}

TEST_F(GetCoins, GoWithoutAVideoPlaysNoMoneyAndTheSurveysGoDoesNothing) {
    start();
    open();
    // Drops the sounds made while opening, so the single no_money left must come from the video's
    // Go.
    sounds.clear();
    press(scene()->coinsBox, "btnGoVideo");
    press(scene()->coinsBox, "btnGoSurvey");
    frames(5);
    EXPECT_EQ(sounds, std::vector<std::string>{"no_money"});
    EXPECT_EQ(cStandardScene::awardType, 0);
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(scene()->confirmation->visible());
}

// The ad is played by calling its completion by hand. The award kind set by Go decides what is
// paid: 100 coins at the start and 170 for the video make 270, and closing the box afterwards must
// not pay again.
TEST_F(GetCoins, ACompletedVideoPaysOnceClosesTheDialogAndItsBoxResumesAgain) {
    cEconomyLinks::isRewardedAdReady = [] { return true; };
    start();
    open();
    // Puts up the hint bar first, so that its fading out after the reward can be checked further
    // down.
    scene()->displayRewardVideoInfo("Watch a video for coins");
    press(scene()->coinsBox, "btnGoVideo");
    EXPECT_EQ(cStandardScene::awardType, cStandardScene::MOVIE_COINS_AWARD);
    game().rewardComplete();
    EXPECT_EQ(cMain::coins, 270);
    EXPECT_EQ(scene()->coinsText->currentText, "270");
    EXPECT_EQ(header(), "Completed!");
    EXPECT_EQ(body(), "You earned 170 coins!");
    EXPECT_FALSE(cMain::bVideoRewardAvailable);
    // The sound is queued for the moment the game resumes, and exactly once.
    EXPECT_EQ(count(cMain::playOnResume, "chest_appear"), 1);
    EXPECT_TRUE(reported("rewarded_ad_complete"));
    frames(70);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(isPaused()) << "the scene runs again under the box";
    EXPECT_EQ(scene()->rewardSprite->parent(), nullptr) << "the hint bar faded out and went";
    // The fade must leave the sprite fully opaque again, or the next hint would start out
    // invisible.
    EXPECT_DOUBLE_EQ(scene()->rewardSprite->alpha(), 1);
    press(scene()->confirmation, "yes");
    frames(40);
    EXPECT_FALSE(scene()->confirmation->visible());
    EXPECT_EQ(cMain::coins, 270);
}

// One row for each award kind; the amounts are what the wallet gains, not what it holds.
struct Kind {
    std::int32_t awardType;
    std::int32_t coins, diamonds;
    const char* header; // "" for no box
};

TEST_F(GetCoins, WhatACompletedVideoPaysHereDependsOnItsKind) {
    const Kind kinds[] = {
        {cStandardScene::MOVIE_COINS_AWARD, 170, 0, "Completed!"},
        {cStandardScene::MOVIE_CARDS_AWARD, 0, 0, ""}, // the card game pays its own kinds
        {cStandardScene::MOVIE_TIME_AWARD, 0, 0, ""},
        {cStandardScene::MOVIE_EXTRA_COINS_AWARD, 0, 0, ""},
        {cStandardScene::SURVEY_COINS_AWARD, 1000, 1, "Completed!"},
    };
    start();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.awardType);
        // The wallet is not refilled between the kinds, so gains are measured against the amounts
        // just before each one.
        const std::int32_t coins = cMain::coins;
        const std::int32_t diamonds = cMain::diamonds;
        // Set directly, without pressing Go, because kinds that belong to other scenes can't be
        // started from this dialog.
        cStandardScene::awardType = k.awardType;
        game().rewardComplete();
        EXPECT_EQ(cMain::coins - coins, k.coins);
        EXPECT_EQ(cMain::diamonds - diamonds, k.diamonds);
        EXPECT_EQ(scene()->confirmation->visible(), *k.header != '\0');
        if (*k.header != '\0') {
            EXPECT_EQ(header(), k.header);
            // The box needs these frames to drop out; still on screen, it would fail the
            // visibility check of a following kind that shows none.
            press(scene()->confirmation, "yes");
            frames(32); // dropped out
        }
        EXPECT_FALSE(isPaused());
    }
    // The text of a closed box stays readable. The survey must remain the last row, since this is
    // its text.
    EXPECT_EQ(body(), "You earned 1,000 coins!\nDiamonds: +1");
}

TEST_F(GetCoins, AFailedVideoPaysNothingAndItsBoxResumes) {
    start();
    open();
    cStandardScene::awardType = cStandardScene::MOVIE_COINS_AWARD;
    game().rewardFailed();
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_EQ(header(), "Reward");
    EXPECT_EQ(body(), cLanguage::getText("reward_fail_body"));
    EXPECT_TRUE(dialogShown()) << "the dialog stays under the box";
    press(scene()->confirmation, "yes");
    // The box and the dialog under it each keep the scene paused, so closing the box alone is not
    // enough.
    EXPECT_TRUE(isPaused()) << "until the dialog closes too";
    press(scene()->coinsBox, "btnClose");
    EXPECT_FALSE(isPaused());
}

TEST_F(GetCoins, ADismissedVideoResumesAMenuAndOffersTheRescueAgainInACardGame) {
    start();
    open();
    game().rewardDismissed();
    frames(40);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(scene()->confirmation->visible());
    EXPECT_FALSE(isPaused());
    // In a menu the dismissal just closed everything. In the card game the same call has to show a
    // box, because the player is still waiting for the rescue the video was meant to give.
    request(cState::GAME);
    frames(5);
    cStandardScene::awardType = cStandardScene::MOVIE_CARDS_AWARD;
    game().rewardDismissed();
    EXPECT_EQ(header(), "Reward");
    press(scene()->confirmation, "yes"); // the game offers its paid rescue again
    EXPECT_EQ(cMain::coins, 100);
}

// The counter follows the callback: 1 after a plain close, still 1 while the shop is open, 2 when
// the shop closes. Opening the shop once more must leave it at 2, so the callback has to be
// cleared when it runs.
TEST_F(GetCoins, TheCloseCallbackRunsOnceAfterCloseOrAfterTheShopItLedTo) {
    start();
    int closed = 0;
    open([&] { ++closed; });
    press(scene()->coinsBox, "btnClose");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(isPaused());
    open([&] { ++closed; });
    press(scene()->coinsBox, "btnCoinShop");
    frames(40);
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(scene()->coinStore->visible());
    EXPECT_TRUE(scene()->coinStore->getSpritePointer("coins_block")->visible());
    EXPECT_TRUE(isPaused());
    EXPECT_EQ(closed, 1);
    back(); // the shop's Close
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(isPaused());
    scene()->showCoinStore();
    press(scene()->coinStore, "close");
    EXPECT_EQ(closed, 2) << "once only";
}

// The callback is held in a static, which outlives the scene that set it. Unless leaving the scene
// clears it, closing a shop in the help scene would run it there. Both ends are checked: the
// static is empty, and the counter stays 0.
TEST_F(GetCoins, ACloseCallbackLeftPendingNeverReachesASceneThatWasLeft) {
    start();
    int closed = 0;
    open([&] { ++closed; });
    press(scene()->coinsBox, "btnRedeem"); // the dialog closes another way: the callback waits
    press(scene()->confirmation, "no");
    request(cState::HELP);
    frames(2);
    EXPECT_FALSE(cStandardScene::coinsBoxCloseCallback) << "cleared with the scene";
    scene()->showCoinStore(cStandardScene::TAB_CARDS);
    press(scene()->coinStore, "close");
    EXPECT_EQ(closed, 0);
}

struct Answer {
    const char* name;
    LocalHttpServer::Reply reply;
    bool success;
    std::int32_t coins, diamonds;
};

// One game runs through all the answers, so credits are measured as differences. The huge answer
// shows the limit: its coins are held to 1,000,000 while its one diamond is paid as it stands.
TEST_F(GetCoins, EveryCouponAnswerEndsInASaneBoxAndCreditsAtMostWhatItSays) {
    platform::UrlLoader::setTimeoutMs(2000); // long enough for a loaded machine; the stalled answer waits it out
    const Answer answers[] = {
        {"plain", {200, "500,2,0"}, true, 500, 2},
        {"refused", {200, "ERROR: no such code"}, false, 0, 0},
        {"empty", {200, ""}, true, 0, 0},
        {"words", {200, "abc,def"}, true, 0, 0},
        {"huge", {200, "99999999999999999999,1,0"}, true, 1000000, 1},
        {"commas", {200, std::string(100 * 1024, ',')}, false, 0, 0},
        {"nul", {200, std::string("40\0,3,0", 7)}, true, 0, 3},
        {"stall", {200, "", 0, true}, false, 0, 0},
        {"404", {404, "500,2,0"}, false, 0, 0},
    };
    startWithServer();
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        const std::int32_t coins = cMain::coins;
        const std::int32_t diamonds = cMain::diamonds;
        server.route(kCodes, a.reply);
        open();
        redeem(" A b 1 ");
        EXPECT_EQ(header(), "Checking...");
        untilAnswered();
        EXPECT_EQ(sentCode(), "Ab1");
        EXPECT_EQ(cMain::coins - coins, a.coins);
        EXPECT_EQ(cMain::diamonds - diamonds, a.diamonds);
        EXPECT_EQ(header(), a.success ? "Success" : "Error");
        if (!a.success) {
            EXPECT_EQ(body(), "The code \" A b 1 \" is not valid.");
        }
        press(scene()->confirmation, "yes");
        // A success resumes the scene; an error brings the dialog back.
        EXPECT_EQ(scene()->holdsPause(), !a.success);
        EXPECT_EQ(isPaused(), !a.success);
        if (!a.success) {
            // Closes the dialog that came back after an error, so the next answer also starts from
            // a running scene.
            press(scene()->coinsBox, "btnClose");
        }
        EXPECT_FALSE(isPaused());
    }
}

TEST_F(GetCoins, ACodeTypedOrPastedIntoTheFieldIsKeptToSixtyFourLettersAndSentWithoutBlanks) {
    startWithServer();
    server.route(kCodes, {200, "ERROR: unknown"});
    open();
    press(scene()->coinsBox, "btnRedeem");
    frames(40);
    const auto field = scene()->confirmation->inputPlaceholder();
    // The field's centre is turned from its own coordinates into stage coordinates, since the tap
    // that gives it the focus is made on the stage.
    const auto centre = field->localToGlobal({field->width() / 2, field->height() / 2});
    tap(centre.x, centre.y); // the window is the stage here
    // A paste with control characters, letters of another script and blanks, longer than the field takes.
    platform::textinput::deliver("  Gr\xC3\xBC\x07n \t\r\n" + std::string(70, 'x'));
    // The limit counts characters, not bytes. Two blanks, four letters and one more blank take 7
    // places, with the two-byte ü counted once, so 57 of the 70 x's fit into 64. The bell, tab and
    // line break are dropped and take no place.
    const std::string entered = "  Gr\xC3\xBCn " + std::string(57, 'x');
    EXPECT_EQ(scene()->confirmation->getInputName(), entered);
    press(scene()->confirmation, "yes");
    untilAnswered();
    // The three blanks go from the sent code but are not made up for: it holds 61 characters, with
    // the ü written as two encoded bytes.
    EXPECT_EQ(sentCode(), "Gr%C3%BCn" + std::string(57, 'x'));
    EXPECT_EQ(body(), "The code \"" + entered + "\" is not valid.");
}

TEST_F(GetCoins, ALevelMovesTheAdventureAndTheSuccessBoxSaysSo) {
    startWithServer();
    server.route(kCodes, {200, "0,0,12"});
    open();
    redeem("MAP");
    untilAnswered();
    EXPECT_EQ(body(), "Coins added: 0\nDiamonds Added: 0\nLevel: 12");
    EXPECT_NE(std::make_tuple(cMapStatus::currentFloor, cMapStatus::currentRoom), std::make_tuple(1, 1));
}

TEST_F(GetCoins, WithoutACouponServerNothingIsSentAndTheErrorBoxShows) {
    start();
    open();
    // No host is set in this test, yet the wait must still end: the refusal arrives through the
    // same box as a server's answer.
    redeem("ABC");
    untilAnswered();
    EXPECT_EQ(header(), "Error");
    EXPECT_EQ(cMain::coins, 100);
}

TEST_F(GetCoins, TheWaitBoxsGapMovesBetweenTheSecondAndThirdPlaces) {
    startWithServer();
    server.route(kCodes, {200, "", 0, true});
    open();
    redeem("SLOW");
    // Starts with the text shown before any frame has run. After that a text is added only when it
    // differs from the last one, so the many frames at one place make a single entry.
    std::vector<std::string> bodies{body()};
    for (int i = 0; i < 60; ++i) {
        frames();
        if (bodies.back() != body()) {
            bodies.push_back(body());
        }
    }
    // A second: "Please wait" and then the gap, a quarter of a second at each place.
    ASSERT_GE(bodies.size(), 4u);
    EXPECT_EQ(bodies[0], "Please wait");
    // Entry 0 has no dots, so the gap stands after the first dot at odd entries and after the
    // second at even ones.
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i], i % 2 == 1 ? "Please wait. .." : "Please wait.. .");
    }
}

TEST_F(GetCoins, AnAnswerAfterTheWaitWasCancelledStillCreditsAndShowsOverTheDialog) {
    startWithServer();
    server.route(kCodes, {200, "300,0,0", 300});
    open();
    redeem("LATE");
    press(scene()->confirmation, "yes"); // the wait box's Cancel
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(isPaused());
    // The wait box is gone, so the wallet tells when the answer is in: 100 and 300 make 400.
    // Cancelling hides the wait but does not call the request back.
    framesUntil([] { return cMain::coins != 100; });
    EXPECT_EQ(cMain::coins, 400);
    EXPECT_EQ(header(), "Success");
    EXPECT_TRUE(scene()->confirmation->visible());
    EXPECT_TRUE(dialogShown()) << "the box comes over the dialog";
}

TEST_F(GetCoins, AnAnswerAfterASceneChangeCreditsAndShowsOnTheSceneThePlayerIsOn) {
    startWithServer();
    server.route(kCodes, {200, "0,5,0", 1500});
    open();
    redeem("AWAY");
    back(); // the wait box closes with a resume; the dialog does not come back
    EXPECT_FALSE(isPaused());
    EXPECT_FALSE(scene()->holdsPause());
    request(cState::HELP);
    // Kept so that the later check can prove the box came up on this very scene and that the
    // answer did not cause another change.
    cStandardScene* help = scene();
    framesUntil([] { return cMain::diamonds != 0; });
    EXPECT_EQ(cMain::diamonds, 5);
    ASSERT_EQ(scene(), help);
    EXPECT_EQ(header(), "Success");
    press(scene()->confirmation, "yes");
    EXPECT_FALSE(isPaused());
}

TEST_F(GetCoins, TheEntryBoxsCancelBringsTheDialogBackAndTheFieldGoes) {
    start();
    open();
    press(scene()->coinsBox, "btnRedeem");
    frames(40);
    EXPECT_FALSE(dialogShown()) << "the dialog drops out under the box";
    EXPECT_EQ(header(), "Enter a Code");
    EXPECT_TRUE(scene()->confirmation->inputBoxEnabled());
    EXPECT_EQ(scene()->confirmation->getInputName(), "Enter code here");
    EXPECT_EQ(scene()->confirmation->getButtonPointer("yes")->currentText, "Redeem");
    EXPECT_EQ(scene()->confirmation->getButtonPointer("no")->currentText, "Cancel");
    press(scene()->confirmation, "no");
    EXPECT_FALSE(scene()->confirmation->inputBoxEnabled());
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(isPaused());
    // Back closes the entry box with a resume; a box that takes its place while it drops out has no field.
    press(scene()->coinsBox, "btnRedeem");
    // Five frames are too few for the entry box to drop out, so the next box is set up while the
    // old one is still leaving. The input field must be switched off by then, or it would appear
    // in a box that asks for nothing.
    back();
    EXPECT_FALSE(isPaused());
    frames(5);
    scene()->setupConfirmation(
        "Header", "Body", [](const std::string&) {}, nullptr, 512, 300);
    EXPECT_FALSE(scene()->confirmation->inputBoxEnabled());
}

} // namespace
