// The Classic game: the scene's start, the deal of a level with its stock and jokers, the level state after
// every move, the level complete with its coins and dialog, the clock of timed play and the saved game.
#include "src/scenes/games/cClassicGame.h"

#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/utils/cNumbers.h"
#include "platform/embed/Embedded.h"
#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cClassicSave.h"
#include "src/scenes/menus/cPrePlay.h"

// Plays Classic as a run of levels, each dealt by setupLevel(). After a move checkGameState()
// either completes the level, which pays, saves the next one and opens a dialog whose button deals
// it, or starts the game over in the base class; in timed play update() can start it too. The
// flags bLevelUp, bGameOver and bDoingTease and an open rescue keep these paths from overlapping.
// The save is written at the start and after each completed level, and is cleared when a loss is
// final.
cClassicGame::cClassicGame() : cRowGame("cClassicGame", cClassicLayout::rules()) {}

// Asked at the end of the game, so it depends on whether cDeck::rand is set at that time, not at
// the start.
cGameOverRules::ResultScreen cClassicGame::resultScreen() const {
    return cGameOverRules::resultScreen(true, cDeck::rand != nullptr);
}

// ---- The scene ---------------------------------------------------------------------------------------------

void cClassicGame::init(const cSceneObject* sceneXML) {
    cBaseCardGame::init(sceneXML);
    // Loaded once and kept hidden; initLevelComplete() fills in its texts and reuses it for every
    // level.
    completeDialog = zelDialog::load(
        platform::embedded::text("dialogs/level_complete.xml"), [this](const std::string& id) { buttonPressed(id); },
        cFontManager::getStandardFont(), cFontManager::getStandardFont());
    completeDialog->hide();
    dialogLayer->addChild(completeDialog);
    if (confirmation) {
        dialogLayer->addChild(confirmation); // the shared messages stay above every dialog
    }
    completeOpen_ = false;
    // Saved before the deal, so it holds the joker count from before setupLevel() rebuilds the
    // pile. initLevelComplete() saves at the same point for the next level.
    saveLevel();
    initRows();
    setupLevel(currentLevel);
}

void cClassicGame::destroy() {
    cBaseCardGame::destroy();
}

// An open level dialog holds the pause as well as whatever the base class counts.
bool cClassicGame::holdsPause() const {
    return completeOpen_ || cBaseCardGame::holdsPause();
}

// ---- A level -------------------------------------------------------------------------------------------------

void cClassicGame::setupLevel(std::int32_t levelIn) {
    // 1.
    cBaseCardGame::setupLevel(levelIn);
    currentLevel = levelIn;
    resetRows();
    if (auto level = cSceneManager::getTextPointer("level")) {
        level->setText(std::to_string(levelIn));
    }
    // 2.-3. The layout: always the first 43 cards of the sequence, only their places shuffled.
    for (std::int32_t i = 0; i < cClassicLayout::LAYOUT_CARDS; ++i) {
        playDeck->newCardFromSequence();
    }
    // The cards are drawn before the shuffle and the stock's cards come later, in makeStock().
    // Shuffling only after both would mix stock cards into the layout.
    playDeck->justShuffle(1);
    playDeck->stackRemainingCards(0.02, 0.02);
    dealOpeningRows();
    // 4.-5.
    makeStock(levelIn);
    // 6.-9.
    listenForDealReady();
    // Read first, because setupJokerCards() destroys the old pile that this counts.
    const std::int32_t jokersLeft = getJokersLeft();
    // Null means the count was 0 or less: there is no new card to add and the old pile was left as
    // it was.
    if (auto top = setupJokerCards(cClassicLayout::levelJokers(levelIn, jokersLeft))) {
        sprCards->addChild(top);
    }
    totalRows = cClassicLayout::totalRows(levelIn);
    if (auto undo = cUndoStack::sprUndo.lock()) {
        // A new deal leaves no move to take back.
        undo->setVisible(false);
    }
    playDeck->bClickable = false;
}

// Needs the layout's 43 cards to be drawn already. In a sequence of 52 they leave 9, which are the
// 5 to King. The new cards pass through playDeck and are then dealt out to the stock decks.
void cClassicGame::makeStock(std::int32_t level) {
    // The rest of the level's cards: the 5 to King of spades, then a full sequence for every level. Only
    // they are shuffled, so the layout keeps its cards.
    const std::int64_t more = cClassicLayout::cardsAfterLayout(level);
    for (std::int64_t i = 0; i < more; ++i) {
        playDeck->newCardFromSequence();
    }
    playDeck->justShuffle(1, cClassicLayout::LAYOUT_CARDS);
    playDeck->stackRemainingCards(0.02, 0.02);
    destroyDealDecks();
    for (std::int32_t i = 0; i < cClassicLayout::dealDeckCount(level); ++i) {
        auto deck = std::make_shared<cDeck>(STOCK_X, stockY(), cDeck::CardCallback{}, false);
        deck->initFromDeck(*playDeck, cClassicLayout::dealDeckSize(level, i), true);
        // Every deck stays in this list after its turn, because undo steps deckIndex back and
        // fetches the earlier deck from here.
        dealDecks.push_back(deck);
    }
    deckIndex = 0;
    // front() needs at least one deck, so dealDeckCount() must not return 0.
    dealDeck = dealDecks.front();
    dealDeck->stackRemainingCards(0.18, 0.18, dealDeck->deckX + 200, dealDeck->deckY + 250, 0, 0.075);
    sprCards->addChild(dealDeck);
    // Added after the stock, so the layout lies above it.
    sprCards->addChild(playDeck);
    setDeckText(true);
}

// ---- After every move --------------------------------------------------------------------------------------

void cClassicGame::checkGameState() {
    // A level that is over, a running tease or an open rescue must not be judged again, or it
    // would be completed or lost twice.
    if (bLevelUp || bGameOver || bDoingTease || rescueShowing() || !visibleRows) {
        return;
    }
    const auto state = rowLevelState();
    if (state == cClassicLayout::LevelState::Complete) {
        if (cSoundManager::instance) {
            cSoundManager::instance->playSfx("level_success");
        }
        initLevelComplete();
    } else if (state == cClassicLayout::LevelState::NoMatches) {
        // Starts with the headline. The rescue follows from there, so the saved level is not
        // touched yet.
        initGameOver(NO_MATCHES);
    }
}

void cClassicGame::onRealGameOver(std::int32_t reason) {
    // Written only now: a loss that a rescue continued keeps the saved level.
    if (cGameOverRules::isLoss(reason)) {
        clearSaveGame();
    }
}

// ---- The level complete ---------------------------------------------------------------------------------------

void cClassicGame::initLevelComplete() {
    // 1.-2.
    bLevelUp = true;
    // A negative sum becomes 0, so completing a level cannot take coins away.
    const std::int32_t coins = std::max(cNumbers::truncSaturate(coinsEarnedOnLevelComplete), 0);
    // 3.
    completeDialog->updateText(cLanguage::getText("level_complete", currentLevel), "level_complete");
    completeDialog->updateText(cLanguage::getText("great_job"), "points");
    completeDialog->updateText(cLanguage::getText("coins_earned", coins), "description");
    // 4.-7. The next level saved and the coins paid reach the disk together.
    ++currentLevel;
    // Done while the dialog is only being prepared, so a player who quits before pressing the
    // button still has the coins and the next level.
    cMain::saveWithProgress(cClassicSave::STORE, coins, 0, [this] {
        saveLevel();
        return true;
    });
    updateCoinsText();
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_LEVEL_END);
    cMain::showAd(DARavevEDI::GAMESTATE_LEVEL_END, true);
    if (const std::string milestone = cGameOverRules::classicMilestone(currentLevel); !milestone.empty()) {
        cMain::IM_SafeSetEvent(milestone);
    }
    // Set before the pause is requested, so holdsPause() already answers true for this dialog.
    completeOpen_ = true;
    requestState(cState::DIALOG_PAUSE);
    completeDialog->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(completeDialog->height()),
                         static_cast<int>(zelMain::displayHeight / 2));
}

void cClassicGame::buttonPressed(const std::string& identifier) {
    // Once the flag is cleared, a second press while the dialog slides out is ignored; it would
    // deal the level again.
    if (identifier != "nextlevel" || !completeOpen_) {
        return;
    }
    // Cleared before the resume is requested, since holdsPause() would otherwise still answer
    // true.
    completeOpen_ = false;
    requestState(cState::RESUME);
    completeDialog->close();
    setupLevel(currentLevel);
}

// ---- Every frame -----------------------------------------------------------------------------------------------

void cClassicGame::update(double dt) {
    // Stops the base class's update as well, so nothing advances behind the level dialog or after
    // the end.
    if (bLevelUp || bGameOver) {
        return;
    }
    cBaseCardGame::update(dt);
    updateDecks(dt);
    // Time runs only once the deal is ready, and not during a tease or an offer. When it runs out,
    // initGameOver() sets bDoingTease, so the next frame does not report it again.
    if (cMain::bTimed && bReadyToPlay && !bDoingTease && !rescueShowing()) {
        const bool bTimeUp = clock.tick(dt);
        // Shown before the test, so the display has the final time when the game over begins.
        showTime();
        if (bTimeUp) {
            initGameOver(NO_TIME);
        }
    }
}

// ---- The saved game ------------------------------------------------------------------------------------------

void cClassicGame::saveLevel() {
    // Used when there is no bonus array, so the save gets an empty list and no null pointer is
    // followed.
    static const std::vector<double> none;
    cClassicSave::saveLevel(currentLevel, score, cPrePlay::bonusArray ? *cPrePlay::bonusArray : none, getJokersLeft(),
                            cMain::bTimed);
}

void cClassicGame::clearSaveGame() {
    cClassicSave::clearSaveGame();
}
