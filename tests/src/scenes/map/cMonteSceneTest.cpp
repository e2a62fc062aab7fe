// The Monte round on the real game screen, entered from the map through the pre-play screen: the deal about
// the three cards, the diamond show and the shuffle, the layers, a win that pays the room's diamonds one by
// one into the wallet on disk, a loss, the help notice, Back at every stage, taps on the diamond and on the
// cards mid-shuffle, leaving mid-payout and losing focus while the diamonds fly.
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cConfirmationBox.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMonte.h"
#include "tests/support/AdventureFixture.h"
#include "tests/support/FileAccess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using Phase = cMonte::Phase;

struct Room {
    int repeat = 0;
    int diamonds = 4;
    int swapcount = 4;
    double minSwap = 0.5;
    double randSwap = 0.3;
    int jokers = 2;
};

class MonteScene : public AdventureFixture {
protected:
    // Room 6 of the first floor, a Monte room as shipped, with the properties given.
    static void monteRoom(const Room& r, const std::string& matchesPerCard = "") {
        std::string xml(platform::embedded::text("config.xml"));
        const std::size_t at = xml.find("<location id=\"6\">");
        const std::size_t end = xml.find("</location>", at);
        ASSERT_NE(at, std::string::npos);
        auto property = [](const char* id, const std::string& value) {
            return "<property id=\"" + std::string(id) + "\" value=\"" + value + "\"/>";
        };
        auto number = [](double v) { return std::to_string(v); };
        xml.replace(at, end - at,
                    "<location id=\"6\">" + property("type", "monte") + property("repeat", std::to_string(r.repeat)) +
                        property("diamonds", std::to_string(r.diamonds)) +
                        property("swapcount", std::to_string(r.swapcount)) +
                        property("minswaptime", number(r.minSwap)) + property("randswaptime", number(r.randSwap)) +
                        property("jokers", std::to_string(r.jokers)));
        if (!matchesPerCard.empty()) {
            const std::string key = "id=\"card_matches_per_card_dealt\" value=\"";
            const std::size_t k = xml.find(key) + key.size();
            xml.replace(k, xml.find('"', k) - k, matchesPerCard);
        }
        Settings::useDocumentForTests(xml);
    }

    // The map at room 6 of floor 1, the round started with the pre-play screen's Play. Pictures are not
    // drawn (taps still find their cards).
    void playMonte(const Room& r = {}, bool bHelpSeen = true, const std::string& matchesPerCard = "") {
        monteRoom(r, matchesPerCard);
        progress(1, 1, {{1, 1, 6}});
        wallet(1000, 3);
        openMap();
        if (bHelpSeen) {
            cMain::saveToggle("monte_help", true);
        }
        game().setAlpha(0);
        pressRoom(6);
        pressSceneButton("btnPlay");
        ASSERT_TRUE(monte()) << "the Play button did not start the Monte round";
    }
    cMonte* monte() { return dynamic_cast<cMonte*>(scene()); }
    cMonte& m() { return *monte(); }

    // Frames until the round reaches the phase, within the seconds given.
    void until(Phase phase, double maxSeconds = 30) {
        for (int i = 0; i < maxSeconds * 60 && monte() && m().phase() != phase; ++i) {
            frames();
        }
        ASSERT_TRUE(monte() && m().phase() == phase) << "phase " << static_cast<int>(phase) << " never came";
    }
    // Every card of the table turned into a joker, or into a seven of the suit: before the deal, so that the
    // deal shows the new faces.
    void everyTableCard(std::int32_t value, std::int32_t suit) {
        for (const auto& card : m().playDeck->getCards()) {
            card->initCard(value, suit);
        }
    }
    // A tap on a point of a node, in the window's pixels whatever its size.
    void tapOn(const platform::DisplayObject& node, platform::Point local = {0, 0}) {
        const platform::Point at = node.localToGlobal(local);
        platform::Engine& engine = *zelMain::_engine;
        const platform::Rect& view = engine.viewPort();
        tap(at.x * view.width / engine.stage().stageWidth() + view.x,
            at.y * view.height / engine.stage().stageHeight() + view.y);
    }
    void tapCard(const cCard& card) { tapOn(card); }
    void tapStock() { tapOn(game(), {cBaseCardGame::STOCK_X, m().stockY() + 30}); }
    void tapJokers() { tapOn(game(), {cBaseCardGame::JOKER_X, m().openCardY()}); }
    // A free table card to play: the others first, then the two of the three without the diamond, then it.
    cMonte::CardPtr freeCard() {
        cMonte::CardPtr best;
        int bestRank = 3;
        for (const auto& card : m().playDeck->getCards()) {
            if (card->bPlayed || !card->dealt() || !card->isPlayable()) {
                continue;
            }
            const auto three = std::find(m().swapCards.begin(), m().swapCards.end(), card);
            const int rank = three == m().swapCards.end() ? 0 : three - m().swapCards.begin() != m().dcIndex ? 1 : 2;
            if (rank < bestRank) {
                best = card;
                bestRank = rank;
            }
        }
        return best;
    }
    // Plays the table down to the diamond card (every card a joker): answers the cards played.
    int digToTheDiamond() {
        int played = 0;
        for (int i = 0; i < 80 && monte() && m().phase() == Phase::Play; ++i) {
            const auto card = freeCard();
            if (!card) {
                break;
            }
            tapCard(*card);
            frames(40);
            ++played;
        }
        return played;
    }
    // Plays a table of sevens to its end: matching free cards, then the stock, then the jokers.
    void loseTheRound() {
        for (int i = 0; i < 60 && monte() && !m().bDoingTease && !m().rescueShowing(); ++i) {
            const auto card = freeCard();
            if (card && m().cardsMatch(*m().playCard, *card)) {
                tapCard(*card);
            } else if (m().dealDeck->getCardsLeft() > 0) {
                tapStock();
            } else {
                tapJokers();
            }
            frames(40);
        }
    }
    nlohmann::json walletOnDisk() const {
        return nlohmann::json::parse(test_support::readFile((dir.path() / "orvandelle_mon.json").string()));
    }
    std::string text(const char* id) {
        auto t = cSceneManager::getTextPointer(id);
        return t ? t->currentText : "";
    }
    double diamondX() { return m().zelDiamond->x(); }
};

TEST_F(MonteScene, TheDealTheShowTheShuffleAndTheLayers) {
    playMonte({.repeat = 0, .diamonds = 4, .swapcount = 4});
    // The set-up: 30 table cards and a stock of half of them over (1.5 matches a card x the difficulty).
    const cMonteRound::Setup& s = m().roundSetup();
    EXPECT_EQ(s.tableCards, 30);
    EXPECT_EQ(cMonte::startCards, s.startCards);
    EXPECT_EQ(m().playDeck->getCards().size(), 30u);
    std::size_t stock = 0;
    for (const auto& deck : m().dealDecks) {
        stock += deck->getCards().size();
    }
    EXPECT_EQ(stock, static_cast<std::size_t>(s.startCards));
    EXPECT_EQ(m().awardAmount, 4);
    EXPECT_EQ(m().getJokersLeft(), 2);
    EXPECT_FALSE(cSceneManager::getTextPointer("level")->visible());
    EXPECT_FALSE(cSceneManager::getTextPointer("time")->visible());
    EXPECT_FALSE(cSceneManager::getTextPointer("score")->visible());
    // The diamond waits, transparent, in the middle of the area, beneath every card.
    EXPECT_EQ(m().zelDiamond->alpha(), 0);
    EXPECT_EQ(m().sprCards->getChildIndex(m().zelDiamond.get()), 0);
    frames();
    EXPECT_EQ(m().phase(), Phase::Show);
    seconds(2.2);
    EXPECT_GT(m().zelDiamond->alpha(), 0);
    EXPECT_DOUBLE_EQ(m().zelDiamond->x(), 512);
    seconds(2.3); // 4.5 s: on the spot of its card, at half size
    const auto card = static_cast<std::size_t>(m().dcIndex);
    EXPECT_NEAR(m().zelDiamond->x(), m().endX[card], 0.5);
    EXPECT_NEAR(m().zelDiamond->scaleX(), 0.5, 1e-9);
    EXPECT_FALSE(m().swapCards[0]->dealt());
    seconds(0.8); // 5.3 s: the three have been dealt
    for (const auto& c : m().swapCards) {
        EXPECT_TRUE(c->dealt());
    }
    until(Phase::Shuffle, 1);
    EXPECT_EQ(m().zelDiamond->alpha(), 1);
    EXPECT_EQ(m().shuffle().rounds.size(), 4u);
    // The diamond follows its card through every round.
    for (int i = 0; i < 40 && m().phase() == Phase::Shuffle; ++i) {
        frames(3);
        EXPECT_DOUBLE_EQ(m().zelDiamond->x(), m().swapCards[card]->x());
        EXPECT_DOUBLE_EQ(m().zelDiamond->y(), m().swapCards[card]->y());
    }
    until(Phase::Deal, 5);
    // 27 cards around and over the three, 0.1 s apart; then play.
    until(Phase::Play, 5);
    ASSERT_TRUE(m().swapArray);
    const auto spots = cMonteRound::shuffledSpots(*m().swapArray, m().cardHeight);
    int turned = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(m().swapCards[i]->x(), spots[i].x);
        EXPECT_DOUBLE_EQ(m().swapCards[i]->y(), spots[i].y);
        EXPECT_FALSE(m().swapCards[i]->isPlayable()) << "the three lie under the layers";
    }
    for (const auto& c : m().playDeck->getCards()) {
        EXPECT_TRUE(c->dealt());
        turned += c->rotation() == 45 ? 1 : 0;
    }
    EXPECT_EQ(turned, 3);
    EXPECT_DOUBLE_EQ(m().zelDiamond->x(), spots[card].x);
    EXPECT_TRUE(m().bReadyToPlay);
    EXPECT_TRUE(m().playCard);
    EXPECT_EQ(text("deckCount"), cCardRules::deckCountText(m().dealDeck->getCardsLeft(), 0));
}

TEST_F(MonteScene, TwoRepeatsDealSeventyFiveCardsAfterTheShuffleAndOneRoundGoesStraightToTheSpots) {
    playMonte({.repeat = 2, .swapcount = 1, .minSwap = 0.4, .randSwap = 0});
    EXPECT_EQ(m().playDeck->getCards().size(), 78u);
    until(Phase::Shuffle, 8);
    ASSERT_EQ(m().shuffle().rounds.size(), 1u);
    EXPECT_TRUE(m().shuffle().rounds[0].bLast);
    until(Phase::Deal, 2);
    EXPECT_EQ(m().playDeck->getDealIndexDelayed(), 78);
    EXPECT_LE(m().playDeck->getDealIndex(), 4);
    seconds(7.3); // the 75th leaves 7.4 s after the first
    EXPECT_LT(m().playDeck->getDealIndex(), 78);
    until(Phase::Play, 2);
}

TEST_F(MonteScene, ATuningThatLeavesNoStockStillDealsOneStockCard) {
    playMonte({}, true, "100000");
    EXPECT_EQ(cMonte::startCards, 1);
    ASSERT_EQ(m().dealDecks.size(), 1u);
    EXPECT_EQ(m().dealDecks[0]->getCards().size(), 1u);
    until(Phase::Play, 20);
    EXPECT_TRUE(m().playCard);
}

TEST_F(MonteScene, TapsOnTheDiamondAndOnTheCardsMidShuffleTakeNothing) {
    playMonte();
    seconds(3);
    tapOn(*m().zelDiamond);
    until(Phase::Shuffle, 5);
    for (int i = 0; i < 6; ++i) {
        for (const auto& c : m().swapCards) {
            tapCard(*c);
        }
        tapStock();
        tapJokers();
    }
    EXPECT_FALSE(m().playCard);
    for (const auto& c : m().swapCards) {
        EXPECT_FALSE(c->bPlayed);
    }
    EXPECT_EQ(m().getJokersLeft(), 2);
    until(Phase::Play, 10);
    EXPECT_TRUE(m().playCard);
}

TEST_F(MonteScene, TheHelpNoticeHoldsTheShowUntilItIsClosed) {
    playMonte({}, false);
    frames();
    EXPECT_TRUE(isPaused());
    ASSERT_TRUE(scene()->toggleBox);
    EXPECT_TRUE(scene()->toggleBox->visible());
    seconds(8);
    EXPECT_EQ(m().phase(), Phase::Setup);
    EXPECT_FALSE(m().swapCards[0]->dealt());
    scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    frames(2);
    EXPECT_EQ(m().phase(), Phase::Show);
    until(Phase::Play, 20);
}

// The diamond card played last: the diamonds fly one by one into the wallet (saved at each), then the room
// is passed and the result screen shows the win and its 75 coins.
TEST_F(MonteScene, PlayingTheDiamondCardPaysTheDiamondsOneByOne) {
    playMonte({.diamonds = 5});
    everyTableCard(0, cCard::JOKER);
    until(Phase::Play);
    const std::int32_t coins = cMain::coins;
    digToTheDiamond();
    ASSERT_EQ(m().phase(), Phase::Won);
    // Playing the other two of the three did not win: they went first.
    for (const auto& c : m().swapCards) {
        EXPECT_TRUE(c->bPlayed);
    }
    EXPECT_EQ(m().diamondsFlying(), 5u);
    EXPECT_EQ(cMain::diamonds, 3);
    int last = 3;
    for (int i = 0; i < 6 * 60 && cMain::diamonds < 8; ++i) {
        frames();
        if (cMain::diamonds != last) {
            EXPECT_EQ(cMain::diamonds, last + 1) << "one at a time";
            EXPECT_EQ(walletOnDisk()["diamonds"], cMain::diamonds);
            EXPECT_EQ(text("diamonds"), std::to_string(cMain::diamonds));
            last = cMain::diamonds;
            if (cMain::diamonds < 8) {
                EXPECT_EQ(cMapStatus::room(), 6) << "the room passes after the last diamond";
            }
        }
    }
    EXPECT_EQ(cMain::diamonds, 8);
    EXPECT_EQ(cMapStatus::room(), 7);
    seconds(3);
    ASSERT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(text("headerText"), cLanguage::getText("level_complete_map"));
    EXPECT_EQ(text("coinsEarned"), "75");
    EXPECT_EQ(cMain::coins, coins + 75);
    EXPECT_EQ(cMain::diamonds, 8);
}

TEST_F(MonteScene, RunningOutOfMovesLosesTheRoundAfterTheRescueOffer) {
    playMonte();
    everyTableCard(7, cCard::CLUBS);
    for (const auto& deck : m().dealDecks) {
        for (const auto& c : deck->getCards()) {
            c->initCard(7, cCard::HEARTS);
        }
    }
    until(Phase::Play);
    loseTheRound();
    seconds(5);
    ASSERT_TRUE(monte());
    ASSERT_TRUE(m().rescueShowing());
    m().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    seconds(3);
    ASSERT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(text("headerText"), cLanguage::getText("level_failed"));
    EXPECT_EQ(text("coinsEarned"), "18");
    EXPECT_EQ(cMapStatus::room(), 6);
    EXPECT_EQ(cMain::diamonds, 3);
}

// Back at every stage: the pause question; "resume" goes on where the round stood (the show and the shuffle
// stand still under it), and the quit returns to the map with nothing passed or paid.
TEST_F(MonteScene, BackAtEveryStageAsksAndTheQuitReturnsToTheMap) {
    for (const Phase stage : {Phase::Setup, Phase::Show, Phase::Shuffle, Phase::Deal, Phase::Play}) {
        SCOPED_TRACE(static_cast<int>(stage));
        playMonte();
        if (stage != Phase::Setup) {
            until(stage);
        }
        frames(stage == Phase::Show ? 150 : stage == Phase::Deal ? 10 : 2);
        const double x = diamondX();
        back();
        EXPECT_TRUE(isPaused());
        ASSERT_TRUE(messageShown());
        seconds(1);
        if (stage == Phase::Show || stage == Phase::Shuffle) {
            EXPECT_DOUBLE_EQ(diamondX(), x) << "the round stands still under the question";
        }
        answerMessage("no");
        frames(40);
        EXPECT_FALSE(isPaused());
        EXPECT_TRUE(monte());
        back();
        answerMessage("yes");
        EXPECT_TRUE(map());
        EXPECT_EQ(cMapStatus::room(), 6);
        EXPECT_EQ(cMain::diamonds, 3);
        EXPECT_EQ(cMain::coins, 1000);
        TearDown();
        SetUp();
    }
}

// Once the win has started a quit waits for the payout: every diamond lands, the room is passed, the coins
// are paid and the round returns to the map; asked during the win's headline, it leaves with the same.
TEST_F(MonteScene, AQuitOnceTheWinHasStartedWaitsForThePayout) {
    for (const double after : {0.0, 5.0}) {
        SCOPED_TRACE(after);
        playMonte({.diamonds = 4});
        everyTableCard(0, cCard::JOKER);
        until(Phase::Play);
        digToTheDiamond();
        ASSERT_EQ(m().phase(), Phase::Won);
        seconds(after);
        ASSERT_TRUE(monte());
        back();
        ASSERT_TRUE(messageShown());
        answerMessage("yes");
        if (after == 0) {
            EXPECT_TRUE(monte()) << "the quit waits";
            EXPECT_FALSE(isPaused());
            seconds(4.5);
        }
        EXPECT_TRUE(map());
        EXPECT_EQ(cMain::diamonds, 7);
        EXPECT_EQ(cMain::coins, 1075);
        EXPECT_EQ(cMapStatus::room(), 7);
        EXPECT_EQ(walletOnDisk()["diamonds"], 7);
        seconds(3);
        EXPECT_TRUE(map());
        EXPECT_EQ(cMain::coins, 1075) << "paid once";
        TearDown();
        SetUp();
    }
}

// Back's question left unanswered while the diamonds land: the win ends as ever, on the result screen.
TEST_F(MonteScene, AQuestionLeftOpenDuringThePayoutLetsTheWinEnd) {
    playMonte({.diamonds = 3});
    everyTableCard(0, cCard::JOKER);
    until(Phase::Play);
    digToTheDiamond();
    ASSERT_EQ(m().phase(), Phase::Won);
    back();
    ASSERT_TRUE(messageShown());
    seconds(7);
    ASSERT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_FALSE(isPaused());
    EXPECT_EQ(cMain::diamonds, 6);
    EXPECT_EQ(cMain::coins, 1075);
    EXPECT_EQ(cMapStatus::room(), 7);
    pressSceneButton("btnMap");
    EXPECT_TRUE(map());
}

// The round left while diamonds fly (the game sent elsewhere): those in flight are credited at once and the
// room is not passed; nothing of the payout acts afterwards.
TEST_F(MonteScene, LeavingMidPayoutCreditsTheDiamondsInFlightAndPassesNothing) {
    playMonte({.diamonds = 5});
    everyTableCard(0, cCard::JOKER);
    until(Phase::Play);
    digToTheDiamond();
    ASSERT_EQ(m().phase(), Phase::Won);
    seconds(3.4); // two have landed
    EXPECT_EQ(cMain::diamonds, 5);
    request(cState::PREVIOUS_STATE);
    EXPECT_TRUE(map());
    EXPECT_EQ(cMain::diamonds, 8);
    EXPECT_EQ(walletOnDisk()["diamonds"], 8);
    seconds(3);
    EXPECT_EQ(cMain::diamonds, 8);
    EXPECT_EQ(cMapStatus::room(), 6);
}

TEST_F(MonteScene, FocusLostWhileThePayoutFliesLosesNoDiamond) {
    playMonte({.diamonds = 4});
    everyTableCard(0, cCard::JOKER);
    until(Phase::Play);
    digToTheDiamond();
    ASSERT_EQ(m().phase(), Phase::Won);
    seconds(1.5);
    platform::NativeStage::instance().deactivate();
    seconds(3);
    EXPECT_EQ(cMain::diamonds, 3) << "nothing lands in the background";
    platform::NativeStage::instance().activate();
    seconds(10);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    EXPECT_EQ(cMain::diamonds, 7);
    EXPECT_EQ(cMapStatus::room(), 7);
}

// ---- Pictures ------------------------------------------------------------------------------------------------
// The won round with its diamonds flying and the lost round, at 1024 x 600 and 480 x 320, for a person to look
// at (build/test/scene_shots/monte/NAME_WxH.png); the tour (tests/e2e/tour.txt, scripts/tour) takes the show, the
// shuffle and the deal from the real binary.

struct Size {
    int width;
    int height;
};

void PrintTo(const Size& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}

class MontePictures : public MonteScene, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        MonteScene::SetUp();
        platform::NativeStage::instance().reset(GetParam().width, GetParam().height);
        std::filesystem::create_directories(folder());
    }
    static std::filesystem::path folder() {
        return std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "scene_shots" / "monte";
    }
    platform::Bitmap shot(const std::string& name) {
        game().setAlpha(1);
        frames();
        platform::Bitmap picture = zelMain::_engine->readPixels();
        const std::string file =
            name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(picture.savePng((folder() / file).string())) << file;
        game().setAlpha(0);
        return picture;
    }
};

TEST_P(MontePictures, TheWinWithItsDiamondsFlying) {
    playMonte({.diamonds = 5});
    everyTableCard(0, cCard::JOKER);
    until(Phase::Play);
    digToTheDiamond();
    ASSERT_EQ(m().phase(), Phase::Won);
    seconds(0.5);
    shot("won_diamonds_appear");
    seconds(0.8);
    shot("won_diamonds_centre");
    seconds(1.6);
    shot("won_diamonds_to_the_counter");
    seconds(3);
    shot("won_headline");
}

TEST_P(MontePictures, TheLoss) {
    playMonte();
    everyTableCard(7, cCard::CLUBS);
    for (const auto& deck : m().dealDecks) {
        for (const auto& c : deck->getCards()) {
            c->initCard(7, cCard::HEARTS);
        }
    }
    until(Phase::Play);
    seconds(1);
    shot("play_started");
    loseTheRound();
    seconds(0.6);
    shot("lost_headline");
    seconds(5);
    ASSERT_TRUE(monte() && m().rescueShowing());
    shot("lost_rescue_offer");
    m().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    seconds(3);
    shot("lost_result");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MontePictures, ::testing::Values(Size{1024, 600}, Size{480, 320}));

} // namespace
