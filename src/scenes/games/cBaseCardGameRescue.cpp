// The two helps of a card game: the joker pile beside the stock, and the rescue offered when a Classic
// game or an adventure round is lost (extra stock cards after the moves ran out, extra time after the
// clock did), for coins or for a rewarded video. Declining ends the game.
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "services/facade/DARavevEDI.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/menus/cMenu.h"

namespace {

// The dialogs take whole coordinates, so a fraction is cut off.
int centreX() {
    return static_cast<int>(zelMain::displayWidth / 2);
}

int centreY() {
    return static_cast<int>(zelMain::displayHeight / 2);
}

} // namespace

// ---- The joker pile ---------------------------------------------------------------------------------------

cBaseCardGame::CardPtr cBaseCardGame::setupJokerCards(std::int32_t count) {
    // A count of 0 or less returns null and leaves the old pile as it is. Otherwise the pile is
    // replaced: with 3, three cards lie on the same spot and the third is returned. The cards are
    // not given a parent here; the caller adds the returned one to the scene.
    if (count <= 0) {
        return nullptr;
    }
    for (auto& joker : jokerCards) {
        joker->destroy();
    }
    jokerCards.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        // The callback holds a plain this, so the jokers must not be clicked after the game has
        // gone.
        auto joker =
            std::make_shared<cCard>(0, cCard::JOKER, nullptr, [this](const CardPtr& card) { jokerClicked(card); });
        joker->setX(JOKER_X);
        joker->setY(openCardY());
        joker->setScaleX(scaleCard);
        joker->setScaleY(scaleCard);
        joker->showFace();
        joker->setDealt(true);
        joker->setPlayable(false);
        jokerCards.push_back(joker);
    }
    setJokerText();
    return jokerCards.back();
}

bool cBaseCardGame::jokerCardsVisible() const {
    for (const auto& joker : jokerCards) {
        if (joker->visible()) {
            return true;
        }
    }
    return false;
}

// Counts the whole list, hidden jokers included, unlike jokerCardsVisible(). This is the number
// shown to the player and written to the save.
std::int32_t cBaseCardGame::getJokersLeft() const {
    return static_cast<std::int32_t>(jokerCards.size());
}

// The first visible joker from the front of the list, or null. It stays in the list, so taking it
// out is up to the caller.
cBaseCardGame::CardPtr cBaseCardGame::getNextJoker() const {
    for (const auto& joker : jokerCards) {
        if (joker->visible()) {
            return joker;
        }
    }
    return nullptr;
}

// The card goes to the end of the list. There is no search for duplicates, so it must have been
// taken out before, or it would be counted twice.
void cBaseCardGame::putJokerBack(const CardPtr& card) {
    if (!card) {
        return;
    }
    jokerCards.push_back(card);
    // Added again only if it hangs elsewhere, so a joker already in the layer keeps its place
    // there.
    if (sprCards && card->parent() != sprCards.get()) {
        sprCards->addChild(card);
    }
    setJokerText();
}

void cBaseCardGame::setJokerText() {
    if (jokersLeftText) {
        jokersLeftText->setText(cCardRules::jokerCountText(getJokersLeft()));
    }
}

// ---- The offer ------------------------------------------------------------------------------------------

std::int32_t cBaseCardGame::unplayedCount() const {
    if (!playDeck) {
        return 0;
    }
    // The layout deck's cards in play, those of rows still to come and those of deal decks that have not
    // stacked their cards yet: all of them are still the layout deck's children.
    std::int32_t count = 0;
    for (const auto& child : playDeck->children()) {
        // The deck may have children that are not cards; the cast gives null for them and they are
        // not counted.
        if (const auto* card = dynamic_cast<const cCard*>(child.get()); card && !card->bPlayed) {
            ++count;
        }
    }
    return count;
}

// Fixes the terms of the rescue once. The purchase, the video reward and the deck all read them
// from the rescue member, so what was shown is what is charged and given. A video is proposed
// first; the paid dialog opens if there is none to propose or the player has already declined it.
void cBaseCardGame::offerRescue(std::int32_t reason, bool bAlreadyCheckedRescue) {
    if (rescueShowing()) {
        return;
    }
    rescue = cRescueRules::offer(unplayedCount(), cMenu::bAdventureMode, cMapStatus::currentPyramid, tuning);
    const std::string reward = "+ " + cLanguage::getText("rCards", rescue.cards);
    rescueCardsBox->updateText(reward, "paid_reward");
    rescueCardsBox->updateText(reward, "movie_reward");
    rescueCardsBox->updateText(cLanguage::getText("rCost", rescue.cardsPrice), "coins_cost");
    const cRescueRules::Kind kind = cRescueRules::kindFor(reason);
    if (bAlreadyCheckedRescue || !checkVideoAward(kind)) {
        showRescueDialog(kind);
    }
}

// Returns true if the question about a video is now on screen, in which case the caller must not
// open the paid dialog as well.
bool cBaseCardGame::checkVideoAward(cRescueRules::Kind kind) {
    const bool cards = kind == cRescueRules::Kind::Cards;
    // Set even when no video can be offered. The video callbacks later tell a rescue from other
    // awards by this value.
    awardType = cards ? MOVIE_CARDS_AWARD : MOVIE_TIME_AWARD;
    const bool bServerOff = cards ? cMain::bDisableCardRescueVideo : cMain::bDisableTimeRescueVideo;
    if (bServerOff || cMain::bDisableVideoRewards || !DARavevEDI::isRewardedAdReady()) {
        return false;
    }
    displayRewardVideoInfo(cards ? cLanguage::getText("video_extend_play", rescue.cards)
                                 : cLanguage::getText("video_extend_play_time", rescue.seconds));
    setupConfirmation(
        cLanguage::getText("need_help_header"), cLanguage::getText(cards ? "need_help_body" : "need_help_time_body"),
        [this](const std::string& id) { yesAd(id); }, [this](const std::string& id) { noAd(id); }, centreX(),
        centreY());
    return true;
}

// Gives nothing yet: the outcome arrives in rewardComplete(), rewardFailed() or rewardDismissed().
void cBaseCardGame::yesAd(const std::string&) {
    closeConf();
    DARavevEDI::showRewardedAd();
}

void cBaseCardGame::noAd(const std::string&) {
    removeRewardHint();
    closeConf();
    // The second true skips the video question, which would otherwise come up again without end.
    initGameOver(gameOverReason, true, true);
}

// Opens the paid offer for one kind and marks it open; the buttons are judged by that mark. The
// dialog starts its own height above the top edge, so one 300 high comes in from -300 to the
// centre.
void cBaseCardGame::showRescueDialog(cRescueRules::Kind kind) {
    const bool cards = kind == cRescueRules::Kind::Cards;
    (cards ? rescueCardsOpen_ : rescueTimeOpen_) = true;
    requestState(cState::DIALOG_PAUSE);
    const auto& dialog = cards ? rescueCardsBox : rescueTimeBox;
    dialog->init(centreX(), -static_cast<int>(dialog->height()), centreY());
}

// Does not ask for the game to resume. Callers that continue do so themselves, while the way to
// the coin shop leaves the pause alone.
void cBaseCardGame::closeRescueDialog(cRescueRules::Kind kind) {
    const bool cards = kind == cRescueRules::Kind::Cards;
    (cards ? rescueCardsOpen_ : rescueTimeOpen_) = false;
    (cards ? rescueCardsBox : rescueTimeBox)->close();
}

// ---- The dialogs' buttons ---------------------------------------------------------------------------------

void cBaseCardGame::rescueCallback(const std::string& identifier) {
    if (identifier == "no_thanks" || identifier == "close") {
        // The button does not say which dialog it belongs to, so the open mark decides, with time
        // as the fallback. The test below then catches the case where neither is open.
        const auto kind = rescueCardsOpen_ ? cRescueRules::Kind::Cards : cRescueRules::Kind::Time;
        if (!rescueShowing()) {
            return; // the dialog is already on its way out
        }
        (kind == cRescueRules::Kind::Cards ? rescueCardsOpen_ : rescueTimeOpen_) = false;
        requestState(cState::RESUME);
        closeRescueDialog(kind);
        // The player has declined, so the loss becomes final. No headline is running, hence true:
        // payout and scene change follow at once.
        realGameOver(gameOverReason, true);
    } else if (identifier == "usecoins_cards") {
        buyRescue(cRescueRules::Kind::Cards);
    } else if (identifier == "usecoins_time") {
        buyRescue(cRescueRules::Kind::Time);
    } else if (identifier == "movie_cards" || identifier == "movie_time") {
        if (bAllowRewardVideo) {
            // Chosen again from the button, because rewardComplete() gives whatever this names.
            // The dialog stays open behind the video until the reward closes it.
            awardType = identifier == "movie_cards" ? MOVIE_CARDS_AWARD : MOVIE_TIME_AWARD;
            DARavevEDI::showRewardedAd();
        } else {
            setupConfirmation(
                cLanguage::getText("not_available"), cLanguage::getText("reward_not_available"),
                [this](const std::string& id) { closeConf(id); }, nullptr, centreX(), centreY());
            if (cSoundManager::instance) {
                cSoundManager::instance->playSfx("no_money");
            }
        }
    }
}

// Charges the price fixed by offerRescue() and gives the help. Cards and time share this path and
// differ in price, flag and dialog.
void cBaseCardGame::buyRescue(cRescueRules::Kind kind) {
    const bool cards = kind == cRescueRules::Kind::Cards;
    // Without this test a quick second press would be charged again.
    if (!(cards ? rescueCardsOpen_ : rescueTimeOpen_)) {
        return; // a second press while the dialog leaves
    }
    const std::int32_t price = cards ? rescue.cardsPrice : rescue.timePrice;
    // Too few coins: with a store the dialog makes way for the coins box and is reopened by its
    // callback. Without one a message appears and the offer stays open, so the player can still
    // choose the video or decline.
    if (!cMain::canAfford(price)) {
        if (DARavevEDI::isInAppStoreAvailable()) {
            closeRescueDialog(kind);
            showCoinsBox(bound([this, cards] { cards ? reopenRescueCards() : reopenRescueTime(); }));
        } else {
            setupConfirmation(
                cLanguage::getText("sorry"), cLanguage::getText("not_enough_coins"),
                [this](const std::string& id) { closeConf(id); }, nullptr, centreX(), centreY());
        }
        return;
    }
    cMain::addCoins(-price);
    updateCoinsText();
    if (cards) {
        setupRescueDeck();
    } else {
        addRescueTime();
    }
    (cards ? rescueCardsOpen_ : rescueTimeOpen_) = false;
    requestState(cState::RESUME);
    closeRescueDialog(kind);
}

void cBaseCardGame::reopenRescueCards() {
    showRescueDialog(cRescueRules::Kind::Cards);
}

void cBaseCardGame::reopenRescueTime() {
    showRescueDialog(cRescueRules::Kind::Time);
}

// ---- Rewarded videos --------------------------------------------------------------------------------------

void cBaseCardGame::rewardComplete() {
    cStandardScene::rewardComplete();
    // A reward that arrives after the final game over must not change a round already reported and
    // paid.
    if (bGameOver) {
        return;
    }
    if (awardType == MOVIE_CARDS_AWARD) {
        setupRescueDeck();
        rescueCardsOpen_ = false;
        requestState(cState::RESUME);
        rescueCardsBox->close();
    } else if (awardType == MOVIE_TIME_AWARD) {
        rescueTimeOpen_ = false;
        requestState(cState::RESUME);
        rescueTimeBox->close();
        addRescueTime();
    }
}

void cBaseCardGame::rewardFailed() {
    cStandardScene::rewardFailed();
    showRewardFailed();
}

void cBaseCardGame::rewardDismissed() {
    cStandardScene::rewardDismissed();
    showRewardFailed();
}

void cBaseCardGame::showRewardFailed() {
    // Failed and dismissed videos both end up here. Videos watched for some other award are left
    // to the base class.
    if (bGameOver || (awardType != MOVIE_CARDS_AWARD && awardType != MOVIE_TIME_AWARD)) {
        return;
    }
    // The video of a rescue did not finish: say so, then the paid offer.
    removeRewardHint();
    setupConfirmation(
        cLanguage::getText("reward"), cLanguage::getText("reward_fail_body"),
        [this](const std::string& id) {
            // The game resumes for a moment only: rescueCheck() opens the paid dialog, which asks
            // for the pause again.
            requestState(cState::RESUME);
            closeConf();
            rescueCheck(id);
        },
        nullptr, centreX(), centreY());
}

// The identifier is not used; awardType still tells which rescue the video was for.
void cBaseCardGame::rescueCheck(const std::string&) {
    closeConf();
    if (awardType == MOVIE_CARDS_AWARD) {
        showRescueDialog(cRescueRules::Kind::Cards);
    } else if (awardType == MOVIE_TIME_AWARD) {
        showRescueDialog(cRescueRules::Kind::Time);
    }
}

// ---- What a rescue gives ----------------------------------------------------------------------------------

void cBaseCardGame::setupRescueDeck() {
    if (!dealDeck) {
        return;
    }
    const std::int32_t n = rescue.cards;
    // The source deck is kept for a later rescue and built anew only when the rule finds it unfit
    // for n cards; the old one is destroyed first.
    if (cRescueRules::needsNewDeck(extraDealDeck.get(), n)) {
        if (extraDealDeck) {
            extraDealDeck->destroy();
        }
        extraDealDeck = cRescueRules::makeRescueDeck(n, scaleCard);
    }
    dealDeck->initFromDeck(*extraDealDeck, n);
    dealDeck->stackRemainingCards(0.18, 0.18, dealDeck->deckX + 200, dealDeck->deckY + 200, 0.75, 0.075);
    // The stock takes no touch until its new cards have landed.
    dealDeck->bClickable = false;
    sprCards->addChild(dealDeck);
    // Comes after the refill so that the text counts the new cards.
    setDeckText();
}

// The clock's text is refreshed here at once instead of waiting for the next tick in update().
void cBaseCardGame::addRescueTime() {
    clock.addRescueTime(rescue.seconds);
    showTime();
}
