// The puzzle gate in the running game, opened from the map's gate room 13 of pyramid 1, floor 2 (3 x 3 pieces,
// 800 coins): the question and its freeze, declining, the diamonds landing in cell order while the coins count
// off, a bare piece that will not turn, solving it and the doors, Skip Puzzle, the short-of message, and the
// mends: the price checked again when it is paid, the room passed once a visit, nothing of a left gate acting.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cGatePuzzle.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cPayGate.h"
#include "src/scenes/map/sectionPiece.h"
#include "tests/support/AdventureFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kGateRoom = 13;
constexpr int kPieces = 9;
constexpr int kCost = 800;

class PayGate : public AdventureFixture {
protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        progress(1, 2, {{1, 1, 26}, {1, 2, kGateRoom}});
        wallet(2000, 20);
    }
    void openGate() {
        openMap();
        pressRoom(kGateRoom);
        ASSERT_TRUE(gate());
    }
    // Yes to the question, then OK on the one-time notice that follows it.
    void acceptAndStart() {
        answerMessage("yes");
        if (scene()->toggleBox->visible()) {
            scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
        }
        ASSERT_FALSE(isPaused());
    }
    void tapPiece(int cell) {
        auto piece = gate()->pieces[static_cast<std::size_t>(cell)];
        ASSERT_TRUE(piece) << cell;
        zelEvent down(zelEvent::MOUSE_DOWN, false);
        piece->dispatchEvent(down);
    }
    std::string shownTexture(int cell) { return gate()->pieces[static_cast<std::size_t>(cell)]->shownTexture(); }
    std::string coinsShown() { return cSceneManager::getTextPointer("coins")->currentText; }
    std::string diamondsShown() { return cSceneManager::getTextPointer("diamonds")->currentText; }
};

TEST_F(PayGate, AsksForItsPriceWithTheAnimationFrozenUntilTheAnswer) {
    openGate();
    EXPECT_EQ(gate()->diamondsNeeded, kPieces);
    EXPECT_EQ(gate()->coinsNeeded, kCost);
    EXPECT_EQ(messageHeader(), cLanguage::getText("puzzle"));
    EXPECT_EQ(messageBody(), cLanguage::getText("puzzle_body", "800", "9"));
    EXPECT_TRUE(isPaused());
    seconds(3);
    EXPECT_EQ(diamondsShown(), "20"); // no diamond has left yet
    EXPECT_EQ(coinsShown(), "2,000");
    // Every piece but the upright ones (kinds 5, 6 and 10) stands turned away from its laid-out turn.
    for (const int cell : gate()->puzzle().pieceCells()) {
        const cPipePiece& p = *gate()->puzzle().pieces()[static_cast<std::size_t>(cell)];
        if (p.fStartRotation) {
            EXPECT_NE(p.fRotation, *p.fStartRotation) << cell;
        } else {
            EXPECT_EQ(p.fRotation, 0) << cell;
        }
        EXPECT_EQ(shownTexture(cell).find('_'), std::string::npos) << cell; // bare
    }
}

TEST_F(PayGate, DecliningGoesBackToTheMapWithNothingTakenAndNothingLeftRunning) {
    openGate();
    answerMessage("no");
    EXPECT_EQ(game().sceneState, cState::MAP);
    EXPECT_FALSE(isPaused());
    EXPECT_EQ(cMain::coins, 2000);
    EXPECT_EQ(cMain::diamonds, 20);
    EXPECT_EQ(cMapStatus::room(), kGateRoom);
    EXPECT_EQ(cSoundManager::instance->delayedCount(), 1u); // the map's own reveal, none of the gate's
    seconds(3);
    EXPECT_EQ(cMain::coins, 2000);
    EXPECT_EQ(cMain::diamonds, 20);
}

TEST_F(PayGate, TheDiamondsLandInCellOrderWhileTheCoinsCountOffAndOnlyThenThePiecesTurn) {
    openGate();
    acceptAndStart();
    // Before its diamond lands a piece refuses to turn.
    const std::string before = shownTexture(0);
    tapPiece(0);
    EXPECT_EQ(shownTexture(0), before);
    seconds(0.6); // the first flight has begun at 0.5 s, the second begins at 0.65 s
    EXPECT_EQ(diamondsShown(), "19");
    seconds(2); // 2.6 s: every diamond in (the last at 2.4 s), the coins counted (1.8 s)
    EXPECT_EQ(diamondsShown(), "11");
    EXPECT_EQ(coinsShown(), "1,200");
    for (const int cell : gate()->puzzle().pieceCells()) {
        EXPECT_NE(shownTexture(cell).find("_din"), std::string::npos) << cell;
    }
    // The price is shown, not taken, until the gate is passed.
    EXPECT_EQ(cMain::coins, 2000);
    EXPECT_EQ(cMain::diamonds, 20);
    tapPiece(0);
    EXPECT_NE(shownTexture(0), before);
}

TEST_F(PayGate, SolvingItOpensTheDoorsThenTakesThePriceOnceAndPassesTheRoom) {
    openGate();
    acceptAndStart();
    seconds(2.6);
    solveGate();
    ASSERT_TRUE(gate()->doorsOpening());
    for (const int cell : gate()->puzzle().pieceCells()) {
        EXPECT_NE(shownTexture(cell).find("_charged"), std::string::npos) << cell;
    }
    // Taps, Back and Skip Puzzle during the doors: nothing turns, Back does nothing, the price goes once.
    const std::string look = shownTexture(0);
    tapPiece(0);
    EXPECT_EQ(shownTexture(0), look);
    back();
    EXPECT_EQ(game().sceneState, cState::PAYGATE);
    seconds(1);
    const double leftDoor = cSceneManager::getSpriteLayer("paygateLeft")->x();
    EXPECT_LT(leftDoor, 0);
    EXPECT_GT(cSceneManager::getSpriteLayer("paygateRight")->x(), 512);
    seconds(2);
    EXPECT_EQ(game().sceneState, cState::MAP);
    EXPECT_EQ(cMain::coins, 2000 - kCost);
    EXPECT_EQ(cMain::diamonds, 20 - kPieces);
    EXPECT_EQ(cMapStatus::room(), kGateRoom + 1);
    EXPECT_EQ(logged("gate: paid and passed"), 1);
    EXPECT_EQ(logged("map: 1-2 pans from room 13 to room 14"), 1);
}

TEST_F(PayGate, SkipPuzzleDuringTheDoorsPaysOnce) {
    openGate();
    acceptAndStart();
    seconds(2.6);
    solveGate();
    ASSERT_TRUE(gate()->doorsOpening());
    seconds(1);
    pressSceneButton("btnPass");
    EXPECT_EQ(game().sceneState, cState::MAP);
    seconds(3); // the door tween of the gate that was left ends in nothing
    EXPECT_EQ(cMain::coins, 2000 - kCost);
    EXPECT_EQ(cMain::diamonds, 20 - kPieces);
    EXPECT_EQ(cMapStatus::room(), kGateRoom + 1);
}

TEST_F(PayGate, SkipPuzzleTakesTheWholePriceWithNoPieceTurned) {
    openGate();
    acceptAndStart();
    pressSceneButton("btnPass");
    EXPECT_EQ(game().sceneState, cState::MAP);
    EXPECT_EQ(cMain::coins, 2000 - kCost);
    EXPECT_EQ(cMain::diamonds, 20 - kPieces);
    EXPECT_EQ(cMapStatus::room(), kGateRoom + 1);
    cMain::loadMonetary(); // saved at once
    EXPECT_EQ(cMain::coins, 2000 - kCost);
}

TEST_F(PayGate, AGateLeftMidFlightTakesNothingAndNothingOfItActsLater) {
    openGate();
    acceptAndStart();
    seconds(0.8);
    pressSceneButton("btnBack");
    EXPECT_EQ(game().sceneState, cState::MAP);
    EXPECT_EQ(cSoundManager::instance->delayedCount(), 1u); // the map's own reveal, none of the gate's
    seconds(4);
    EXPECT_EQ(cMain::coins, 2000);
    EXPECT_EQ(cMain::diamonds, 20);
    EXPECT_EQ(cMapStatus::room(), kGateRoom);
    // The map shows the wallet as it is, not as the gate counted it off.
    EXPECT_EQ(coinsShown(), "2,000");
}

TEST_F(PayGate, APriceNoLongerInTheWalletWhenItIsPaidIsNotTaken) {
    openGate();
    acceptAndStart();
    seconds(2.6);
    cMain::addCoins(-1500); // a card back bought in the shop meanwhile
    pressSceneButton("btnPass");
    EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
    EXPECT_EQ(messageBody(), cLanguage::getText("coins_needed_body", "300"));
    EXPECT_EQ(cMain::coins, 500);
    EXPECT_EQ(cMain::diamonds, 20);
    answerMessage("yes");
    EXPECT_EQ(game().sceneState, cState::MAP);
    EXPECT_EQ(cMapStatus::room(), kGateRoom);
    EXPECT_GE(cMain::coins, 0);
}

TEST_F(PayGate, APlayerShortOfThePriceIsToldWhatIsMissingAndSentBack) {
    cLanguage::init("english");
    const struct {
        std::int32_t coins;
        std::int32_t diamonds;
        const char* header;
        std::string body;
    } table[] = {
        {2000, 8, "diamonds_needed", cLanguage::getText("diamonds_needed_body", "1", "")},
        {2000, 7, "diamonds_needed", cLanguage::getText("diamonds_needed_body", "2", "s")},
        {500, 20, "coins_needed", cLanguage::getText("coins_needed_body", "300")},
        {100, 8, "diamonds_and_coins", cLanguage::getText("coins_and_diamonds_needed_body", "700", "1", "")},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.header);
        wallet(row.coins, row.diamonds);
        openGate();
        EXPECT_EQ(messageHeader(), cLanguage::getText(row.header));
        EXPECT_EQ(messageBody(), row.body);
        EXPECT_FALSE(cSceneManager::getButtonPointer("btnPass")->visible());
        seconds(0.7); // past the first diamond's flight, had one flown
        EXPECT_EQ(diamondsShown(), std::to_string(row.diamonds));
        answerMessage("yes");
        EXPECT_EQ(game().sceneState, cState::MAP);
        EXPECT_EQ(cMain::coins, row.coins);
        EXPECT_EQ(cMain::diamonds, row.diamonds);
        TearDown();
        SetUp();
    }
}

} // namespace
