// The card-game base: construction and the scene's set-up, the reset of a level, the start of play, the
// hint arrow, the scene buttons, the card backs and the adventure difficulty.
#include "src/scenes/games/cBaseCardGame.h"

#include "framework/display/zelDialog.h"
#include "framework/display/zelImage.h"
#include "framework/display/zelMain.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/cNumbers.h"
#include "framework/utils/zelString.h"
#include "platform/embed/Embedded.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/CustomEvent.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLevelRules.h"
#include "src/scenes/games/effects/cCardEffects.h"
#include "src/scenes/games/effects/cScoreDisplay.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/menus/cPrePlay.h"

#include <cmath>

// Static values outlive a single game. init() therefore sets coinsEarned and shuffleType again, so
// that neither carries over from the game before.
cBaseCardGame* cBaseCardGame::thisPtr = nullptr;
double cBaseCardGame::coinsEarnedOnLevelComplete = 50;
std::int32_t cBaseCardGame::gameOverReason = -1;
double cBaseCardGame::finalScore = 0;
std::int32_t cBaseCardGame::coinsEarned = 0;
std::string cBaseCardGame::shuffleType = cBaseCardGame::SHUFFLE_FISHER_YATES;

namespace {

// A null text is passed over, so a scene whose layout lacks one of these texts still works.
void setTextOf(const std::shared_ptr<zelQuadBatch>& text, const std::string& value) {
    if (text) {
        text->setText(value);
    }
}

void showText(const char* identifier, bool visible) {
    if (auto text = cSceneManager::getTextPointer(identifier)) {
        text->setVisible(visible);
    }
}

} // namespace

cBaseCardGame::cBaseCardGame(std::string sceneName) : cStandardScene(std::move(sceneName)) {
    thisPtr = this;
    triggerShiftToY = 444;
    triggerShiftY = 344;
}

cBaseCardGame::~cBaseCardGame() {
    // Another game may have made itself current since; its pointer must then stay, so only this
    // game's own is cleared.
    if (thisPtr == this) {
        thisPtr = nullptr;
    }
}

cGameOverRules::ResultScreen cBaseCardGame::resultScreen() const {
    return cGameOverRules::resultScreen(bScored, true);
}

// ---- Set-up of the scene ----------------------------------------------------------------------------------

void cBaseCardGame::init(const cSceneObject* sceneXML) {
    thisPtr = this;
    // 1.-3.
    bLeaveVisibleAloneInCalculatePlayability = true;
    DARavevEDI::reportGameState(DARavevEDI::GAMESTATE_PLAYING);
    // The flag belongs to the class and so to cards of every game; each game sets its own choice
    // at the start.
    cCard::bDrawUnderLine = drawsUnderline();
    bShowModeTip = true;
    bFreePlayDayGame = cMain::iFreePlayDayButtonStatus == 2;
    bDoingTease = false;
    shuffleType = SHUFFLE_FISHER_YATES;
    visibleRows = usesRows() ? std::optional<Grid>(Grid{}) : std::nullopt;
    spacingHorz = 8;
    bScored = !isAdventureRound();
    // The place on the map is copied now, so a later change of cMapStatus does not alter which
    // room this game was played for.
    playedPyramid_ = cMapStatus::currentPyramid;
    playedFloor_ = cMapStatus::currentFloor;
    playedRoom_ = cMapStatus::currentRoom;
    // The decks read the bought power-ups through the pre-play hand-off.
    cDeck::bonusAmount = [](std::int32_t bonusId) { return cPrePlay::calculateBonusAmount(bonusId, false); };
    // 4.-6.
    backImageCount = cLevelRules::firstBackground(isAdventureRound(), cMapStatus::currentRoom);
    coinsEarned = 0;
    // The entry price goes in as a negative amount: a levelCost of 50 starts coinsSpent at -50. A
    // price that is not a number counts as 0.
    cMain::coinsSpent = -cNumbers::truncSaturate(std::isnan(cPrePlay::levelCost) ? 0 : cPrePlay::levelCost);
    playCard = nullptr;
    prevPlayCard = nullptr;
    bReadyToPlay = bGameOver = bLevelUp = false;
    bEndHeadline_ = false;
    bPaid_ = false;
    rescueCardsOpen_ = rescueTimeOpen_ = false;
    // This takes the stock listener off as well, which has to happen while its deck is still
    // there.
    destroyDealDecks();
    if (extraDealDeck) {
        extraDealDeck->destroy();
        extraDealDeck = nullptr;
    }
    for (auto& joker : jokerCards) {
        joker->destroy();
    }
    jokerCards.clear();
    // Level and score come from the pre-play hand-off, so a game need not begin at a score of 0.
    currentLevel = cPrePlay::startLevel;
    score = cPrePlay::startScore;
    // 7.-8.
    initStandardScene(sceneXML ? *sceneXML : cSceneData::gameXML);
    // Layers and texts are looked up by name in the scene just built, so none of these lookups may
    // move above initStandardScene().
    backgroundLayer = cSceneManager::getSpriteLayer("background");
    slabLayer = cSceneManager::getSpriteLayer("slabLayer");
    if (slabLayer) {
        slabLayer->setVisible(false);
    }
    // 9.-10.
    tuning = cCardTuning::read();
    initDialogs();
    cUndoStack::sprUndo = cSceneManager::getSpriteLayer("undoSprite");
    undoCostText = cSceneManager::getTextPointer("undoCost");
    setTextOf(undoCostText, cCardRules::undoPriceText(cCardRules::undoPrice(false, false, tuning.undoCost, 0, 0)));
    // 11.-12.
    sprProgress = cSceneManager::getSpriteLayer("progress");
    if (sprProgress) {
        sprProgress->setVisible(false);
    }
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    // 13.
    bonusTime = cPrePlay::calculateBonusAmount(cPrePlay::BONUS_TIME, false);
    timeText = cSceneManager::getTextPointer("time");
    // The clock is set here so that the time text is filled before the first level; setupLevel()
    // starts it again with the same bonus.
    clock.startLevel(bonusTime);
    showTime();
    // 14.
    sprGame = cSceneManager::getSpriteLayer("gameLayer");
    // The card sprite below and the score display both need this layer, so a scene without one
    // gets a plain sprite at the very back.
    if (!sprGame) {
        sprGame = std::make_shared<zelSprite>();
        addChildAt(sprGame, 0);
    }
    sprGame->setTouchable(true);
    sprCards = std::make_shared<zelSprite>();
    sprCards->setTouchable(true);
    // Cards are laid out for an area defaultGameAreaHeight high and scaled to their share of the
    // display. A share of 0.8 on a display 1000 high, with a default of 400, would give 800 / 400
    // = 2.
    const double cardsScale = gameAreaPercent * zelMain::displayHeight / defaultGameAreaHeight;
    sprCards->setScaleX(cardsScale);
    sprCards->setScaleY(cardsScale);
    sprGame->addChild(sprCards);
    menuOffsetY = gameAreaPercent * zelMain::displayHeight + 5;
    if (auto blankCard = zelTexture::fromLinkage("card.png"); blankCard && blankCard->width() > 0) {
        // Every card is brought to a width of 89 and keeps its proportions: a picture 178 x 240
        // gives a scale of 0.5 and a card of 89 x 120. Without a usable picture the three values
        // stay as they were, and the width test keeps the division from meeting 0.
        scaleCard = 89.0 / blankCard->width();
        cardWidth = blankCard->width() * scaleCard;
        cardHeight = blankCard->height() * scaleCard;
    }
    // 15.
    scoreText = cSceneManager::getTextPointer("score");
    deckText = cSceneManager::getTextPointer("deckCount");
    jokersLeftText = cSceneManager::getTextPointer("jokerCount");
    setTextOf(scoreText, zelString::addCommas(static_cast<std::int64_t>(cNumbers::truncSaturate(score))));
    if (scoreText) {
        scoreText->setVisible(bScored);
    }
    showText("scoreHeader", bScored);
    setTextOf(deckText, "0");
    setTextOf(jokersLeftText, "0");
    if (spriteLayer) {
        spriteLayer->setTouchable(false);
    }
    // 16.
    hintArrow = cSceneManager::getSpriteLayer("hintArrow");
    if (hintArrow) {
        hintArrow->setVisible(false);
        // The resting place is remembered because updateHint() works out each position from it.
        hintX = hintArrow->x();
        hintY = hintArrow->y();
    }
    hint = cHintArrow{};
    // 17.
    textPool.init(10, 120, 35, cFontManager::getStandardFont(), 32);
    scoreDisplay =
        std::make_unique<cScoreDisplay>(scoreText, *sprGame, *this, textPool, cFontManager::fntNumbers.get());
    scoreDisplay->show(score);

    // The undo store is shared by the whole class and this callback holds the game's pointer, so
    // destroy() has to empty it.
    cUndoStack::putJokerBack = [this](const CardPtr& card) { putJokerBack(card); };
}

void cBaseCardGame::initDialogs() {
    // Both offers are built alike: their buttons report to rescueCallback(), and they wait hidden
    // in the dialog layer until an offer opens them.
    const auto load = [this](const char* file) {
        auto dialog = zelDialog::load(
            platform::embedded::text(file), [this](const std::string& id) { rescueCallback(id); },
            cFontManager::getStandardFont(), cFontManager::getStandardFont());
        dialog->hide();
        dialogLayer->addChild(dialog);
        return dialog;
    };
    rescueCardsBox = load("dialogs/rescue_cards_dialog.xml");
    rescueTimeBox = load("dialogs/rescue_time_dialog.xml");
    // The texts the offers start with; every cards offer writes its own, the time offer never changes.
    const cRescueRules::Offer first = cRescueRules::offer(0, false, 1, tuning);
    rescueCardsBox->updateText(cLanguage::getText("rCards", first.cards), "paid_reward");
    rescueCardsBox->updateText(cLanguage::getText("rCost", first.cardsPrice), "coins_cost");
    rescueTimeBox->updateText(cLanguage::getText("rTime", first.seconds), "paid_reward");
    rescueTimeBox->updateText(cLanguage::getText("rCost", first.timePrice), "coins_cost");
    // The shared confirmation stays above them (the messages over an offer).
    if (confirmation) {
        dialogLayer->addChild(confirmation);
    }
}

// Cuts what could still call into this game from outside: the current-game pointer, the shared
// undo store's callbacks and the listeners on its decks.
void cBaseCardGame::destroy() {
    if (DARavevEDI::isIPad()) {
        DARavevEDI::destroyBannerAd();
    }
    if (thisPtr == this) {
        thisPtr = nullptr;
    }
    // Nothing of the class-wide undo store may reach this game's cards or texts any more.
    cUndoStack::disable();
    cUndoStack::initUndoStack(1);
    cUndoStack::pushCallbackUpdate = nullptr;
    cUndoStack::putJokerBack = nullptr;
    cUndoStack::sprUndo.reset();
    // An id of 0 means that no listener is registered. The listener captures this game, so it must
    // not stay on a deck that something else may still hold.
    if (playDeck && dealReadyListener_ != 0) {
        playDeck->removeEventListener(CustomEvent::DELAY_DEAL_COMPLETE, dealReadyListener_);
        dealReadyListener_ = 0;
    }
    // The deck that was listened to is remembered apart from dealDeck, so the listener comes off
    // the right one even after dealDeck has moved on.
    if (stockListenedDeck_ && stockListener_ != 0) {
        stockListenedDeck_->removeEventListener(zelEvent::MOUSE_DOWN, stockListener_);
    }
    stockListener_ = 0;
    stockListenedDeck_ = nullptr;
    // The display was built from this game's layer, score text and label pool, so it goes before
    // they do.
    scoreDisplay.reset();
}

// ---- A level ---------------------------------------------------------------------------------------------

void cBaseCardGame::setupLevel(std::int32_t) {
    // 1.
    hint.reset();
    // 2.
    if (currentBackImage) {
        // The old picture leaves the layer first; otherwise one background would pile up on
        // another with each level.
        currentBackImage->removeFromParent();
        currentBackImage = nullptr;
    }
    if (backgroundLayer) {
        // A backImageCount of 3 asks for "background3"; a name without a picture gets the
        // placeholder.
        const std::string name = "background" + std::to_string(backImageCount);
        currentBackImage = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(name));
        currentBackImage->setName(name);
        backgroundLayer->addChild(currentBackImage);
    }
    // This level's picture is already up, so the new number takes effect at the next setupLevel().
    backImageCount = cLevelRules::nextBackground(backImageCount, isAdventureRound());
    // 3.-4.
    bLevelUp = false;
    bReadyToPlay = false;
    cUndoStack::initUndoStack(1);
    cUndoStack::pushCallbackUpdate = bound([this] { updateCostText(); });
    // Undo stays off while the cards are dealt; readyToPlay() turns it on again.
    cUndoStack::disable();
    // 5.-6.
    clock.startLevel(bonusTime);
    showTime();
    run = cCardRules::Run{};
    bonusScoreMult = cPrePlay::calculateBonusAmount(cPrePlay::BONUS_STREAK, true);
    if (!cMain::bTimed) {
        showText("time", false);
        showText("timeHeader", false);
    }
    // 7.
    if (playDeck) {
        // The listener must go before the deck is replaced: it works on the playDeck member, so a
        // late event from the old deck would start play on the new one.
        if (dealReadyListener_ != 0) {
            playDeck->removeEventListener(CustomEvent::DELAY_DEAL_COMPLETE, dealReadyListener_);
            dealReadyListener_ = 0;
        }
        playDeck->destroy();
    }
    playCard = nullptr;
    prevPlayCard = nullptr;
    // Each level gets a new deck, which carries no ready listener yet; listenForDealReady() has to
    // be called for it again.
    playDeck = std::make_shared<cDeck>(
        LAYOUT_STACK_X, LAYOUT_STACK_Y, [this](const CardPtr& card) { cardClicked(card); }, false);
    playDeck->setDefaultCardScale(scaleCard, scaleCard);
}

void cBaseCardGame::listenForDealReady() {
    if (!playDeck) {
        return;
    }
    // A second call before the deal ends replaces the first listener, so play does not start
    // twice.
    if (dealReadyListener_ != 0) {
        playDeck->removeEventListener(CustomEvent::DELAY_DEAL_COMPLETE, dealReadyListener_);
    }
    dealReadyListener_ = playDeck->addEventListener(CustomEvent::DELAY_DEAL_COMPLETE, [this](platform::Event& event) {
        // Once: a later batch of timed deals does not start play again.
        playDeck->removeEventListener(CustomEvent::DELAY_DEAL_COMPLETE, dealReadyListener_);
        // The id is cleared before readyToPlay() runs, so code reached from there sees that no
        // listener is left to remove.
        dealReadyListener_ = 0;
        readyToPlay(&event);
    });
}

// Leaves no stock at all: dealDeck becomes null and deckIndex 0 together with the list, so
// updateDecks() and updateHint() do not touch a destroyed deck.
void cBaseCardGame::destroyDealDecks() {
    if (stockListenedDeck_ && stockListener_ != 0) {
        stockListenedDeck_->removeEventListener(zelEvent::MOUSE_DOWN, stockListener_);
    }
    stockListener_ = 0;
    stockListenedDeck_ = nullptr;
    for (auto& deck : dealDecks) {
        deck->destroy();
    }
    dealDecks.clear();
    dealDeck = nullptr;
    deckIndex = 0;
}

// Opens play after the deal: playability is worked out first, then jokers, stock and undo are
// released, and only then are the deck press and a requested round end handled. The event is not
// used, so it may be null.
void cBaseCardGame::readyToPlay(platform::Event*) {
    // 1.-2.
    playDeck->calculateCardPlayability(true, true);
    bReadyToPlay = true;
    for (auto& joker : jokerCards) {
        joker->setPlayable(true);
    }
    // 3.
    listenToStock();
    // 4.-5.
    cUndoStack::enable();
    playDeckPressed(nullptr, true);
    endRoundAsAsked();
}

// A card that did not come from an undo sets the count of undos back to 0 and rewrites the price.
// After three undos the next played card takes the count from 3 to 0; at 0 the text is left alone.
void cBaseCardGame::playCardUpdated(bool bFromUndo) {
    if (!bFromUndo && cUndoStack::clickedUndoCount != 0) {
        cUndoStack::clickedUndoCount = 0;
        updateCostText();
    }
}

void cBaseCardGame::showTime() {
    setTextOf(timeText, cMain::formatTimeString(clock.time));
}

// ---- Every frame: the hint arrow ----------------------------------------------------------------------------

void cBaseCardGame::update(double dt) {
    updateHint(dt);
}

void cBaseCardGame::updateHint(double dt) {
    if (!hintArrow) {
        return;
    }
    // The stock is used up when the current deck is empty and no deck follows. With two decks,
    // index 0 gives 1 >= 2, so one is still to come; index 1 gives 2 >= 2. A game without a
    // dealDeck never counts as used up.
    const bool bStockUsedUp =
        dealDeck && dealDeck->getCardsLeft() <= 0 && deckIndex + 1 >= static_cast<std::int32_t>(dealDecks.size());
    // The search is handed over as a function, so the hint can run it only when it needs the
    // answer. A card counts only if it is dealt, playable, not yet played and matches the play
    // card.
    const auto findMatch = [this] {
        if (!playDeck || !playCard) {
            return false;
        }
        for (const auto& card : playDeck->getCards()) {
            if (card->isPlayable() && !card->bPlayed && card->dealt() && cardsMatch(*playCard, *card)) {
                return true;
            }
        }
        return false;
    };
    double bob = 0;
    switch (hint.update(dt, bStockUsedUp, getJokersLeft(), findMatch, bob)) {
    case cHintArrow::Show::Hide:
        hintArrow->setVisible(false);
        break;
    case cHintArrow::Show::At:
        hintArrow->setVisible(true);
        // The offset is added to the resting height, not to the current one, so the arrow cannot
        // drift: with hintY 200 a bob of -3 gives 197, whatever the last frame showed.
        hintArrow->setY(hintY + bob);
        break;
    case cHintArrow::Show::Keep:
        break;
    }
}

// The base update() moves only the hint, so the decks need this call of their own. Of the stock,
// just the current deck is advanced.
void cBaseCardGame::updateDecks(double dt) {
    if (playDeck) {
        playDeck->update(dt);
    }
    if (dealDeck) {
        dealDeck->update(dt);
    }
}

// ---- Buttons, backs and shared services ---------------------------------------------------------------------

bool cBaseCardGame::sceneButtonPressed(const std::string& identifier) {
    if (identifier == "btnShopCoins" && bCoinButtonPassesLevel) {
        // The coupon service's test mode: the coin button wins the level being played.
        skip(identifier);
        return true;
    }
    // The base scene has first claim on a button; only an identifier it leaves alone is looked at
    // below.
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnUndo") {
        undoStack();
    } else if (identifier == "btnPause") {
        requestState(cState::PAUSE);
    } else if (identifier == "btnOptions") {
        showOptionsScreen();
    } else if (identifier == "btnQuit" || identifier == "yes") {
        requestState(cState::PREVIOUS_STATE);
    } else {
        // False tells the caller that the button is still unhandled, so a derived game can add its
        // own.
        return false;
    }
    return true;
}

// Wins the level at once. In the adventure the room is passed before the game-over sequence
// starts; other games go straight to it.
void cBaseCardGame::skip(const std::string&) {
    // Only a game of the adventure has a room to pass.
    if (isAdventureRound()) {
        passAdventureRoom();
    }
    initGameOver(LEVEL_COMPLETE);
}

// While the current back is locked no deck changes. The play deck and the extra deck are not in
// dealDecks, so they are updated separately.
void cBaseCardGame::updateCurrentGameBacks() {
    if (isCurrentCardLocked()) {
        return;
    }
    for (const DeckPtr& deck : dealDecks) {
        deck->updateCardBacks();
    }
    if (playDeck) {
        playDeck->updateCardBacks();
    }
    if (dealDeck) {
        dealDeck->updateCardBacks();
    }
    if (extraDealDeck) {
        extraDealDeck->updateCardBacks();
    }
}

// Reads the floor's four tuning values and hands them on with a room count. Above floor 1 the
// count is one lower: room 5 gives 5 on floor 1 but 4 on floor 2.
double cBaseCardGame::calculateDifficulty() const {
    const Settings& s = Settings::getInstance();
    const std::string pyramid = std::to_string(cMapStatus::currentPyramid);
    const std::string floor = std::to_string(cMapStatus::currentFloor);
    const auto value = [&](const char* id) { return zelString::toNumber(s.getPyramidFloorData(pyramid, floor, id)); };
    const std::int32_t rooms = cMapStatus::currentRoom - (cMapStatus::currentFloor > 1 ? 1 : 0);
    return cLevelRules::calculateDifficulty(value("step"), value("startDiff"), value("endDiff"), value("incPercent"),
                                            rooms);
}

void cBaseCardGame::updateCoinsText() {
    refreshWallet();
}

void cBaseCardGame::shakeSprite(const std::shared_ptr<zelSprite>& sprite, bool bSpawnParticles, double delay) {
    cCardEffects::shakeSprite(*this, sprite, bSpawnParticles, delay);
}

void cBaseCardGame::shakeCard(const CardPtr& card, bool bSpawnParticles) {
    shakeSprite(card, bSpawnParticles, 0);
}

bool cBaseCardGame::rescueShowing() const {
    return rescueCardsOpen_ || rescueTimeOpen_;
}

// One reason is enough to hold the pause: an open rescue offer, a running tease, the end headline
// or a reason of the base scene. An override should keep asking this one, or these reasons are
// lost.
bool cBaseCardGame::holdsPause() const {
    return rescueShowing() || bDoingTease || bEndHeadline_ || cStandardScene::holdsPause();
}
