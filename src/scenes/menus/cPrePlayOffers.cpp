// The pre-play screen's power-ups: the four offers with their amounts and prices from the tuning table,
// the question that sells one (or withdraws it when the wallet is short), the out-of-coins dialog of an
// adventure room, and the scene buttons.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/utils/cNumbers.h"
#include "platform/embed/Embedded.h"
#include "services/facade/DARavevEDI.h"
#include "src/Settings.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/common/dialogs/cShopPacks.h"
#include "src/core/cMain.h"
#include "src/scenes/menus/cPrePlay.h"

#include <cmath>

namespace {

// The pack offered by the out-of-coins dialog. buildDialogs() asks the store for its price and
// outOfCoinsCallback() buys it, but the coin count beside that price comes from the tuning key
// "coinpack7", so a change of pack has to touch both.
constexpr const char* kCoinPack = "qzmk_coinpack7";

// A setting that does not read as a number counts as 0 here. NaN would otherwise travel on into
// the amounts and prices computed from it.
double tuning(const char* key) {
    const double value = cNumbers::toNumber(Settings::getInstance().getSetting(key));
    return std::isnan(value) ? 0 : value;
}

// Folds the ASCII letters A to Z and leaves other characters as they are, which is enough for
// comparing level names with the lower-case literals below.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

// ---- The offers ------------------------------------------------------------------------------------------

const std::vector<cPrePlay::Offer>& cPrePlay::offers() {
    // Built once, on the first call, and kept until the program ends, so the pointers handed out
    // by offerOf() stay valid. The reveal row has a null amount key because it has no quantity to
    // tune.
    static const std::vector<Offer> table = {
        {"btnExtraJokers", "jokers", BONUS_JOKERS, "extraJokers", "extraJokersCost", "layoutsExtraJokersCost",
         "extra_jokers", "joker_appear"},
        {"btnStreakBonus", "x2", BONUS_STREAK, "extraPointsMult", "extraPointsMultCost", "layoutsExtraPointsMultCost",
         "bonus_points", "streak_info"},
        {"btnFlipCards", "reveal", BONUS_REVEAL, nullptr, "revealCardsCost", "layoutsRevealCardsCost", "reveal_cards",
         "revealed"},
        {"btnExtraTime", "time", BONUS_TIME, "extraTime", "extraTimeCost", "layoutsExtraTimeCost", "more_time",
         "time_bonus"},
    };
    return table;
}

// Returns null when the id belongs to none of the offers. sceneButtonPressed() relies on that to
// tell an offer button from an id it does not know.
const cPrePlay::Offer* cPrePlay::offerOf(const std::string& button) {
    for (const Offer& offer : offers()) {
        if (button == offer.button) {
            return &offer;
        }
    }
    return nullptr;
}

// An offer without an amount key counts as 1, so the text and the bonusArray entry still get a
// usable number.
double cPrePlay::offerAmount(const Offer& offer) {
    return offer.amountKey ? tuning(offer.amountKey) : 1;
}

// The chooser picks the price list: it sets bPresetPowerupPrices to false for a preset deal and to
// true for a level of the random group. A tuned value of -5 comes out as 0, a free offer.
std::int32_t cPrePlay::offerPrice(const Offer& offer) {
    // Whole coins, never below 0: no offer pays the player for taking it.
    return std::max(cNumbers::truncSaturate(tuning(bPresetPowerupPrices ? offer.reducedKey : offer.priceKey)), 0);
}

// Decides which buttons exitScreen() shows again after a refund, so it must agree with
// chooseControls(). An adventure room named "Speed", for instance, gets jokers and extra time
// here, but neither the streak bonus nor the reveal.
bool cPrePlay::offered(const Offer& offer) {
    const std::string name = lower(levelName);
    switch (offer.id) {
    case BONUS_STREAK:
        return bCustomLayouts || name == "classic";
    case BONUS_REVEAL:
        return name != "speed";
    case BONUS_TIME:
        return name == "speed";
    default:
        return true;
    }
}

// Loads both dialogs once per set-up and leaves them hidden. The texts of the out-of-coins dialog
// are final here, while showChoiceBox() fills in the header, cost and description of the other one
// for each offer.
void cPrePlay::buildDialogs() {
    choice = zelDialog::load(
        platform::embedded::text("dialogs/powerup_choice.xml"), [this](const std::string& id) { choiceCallback(id); },
        cFontManager::getStandardFont(), cFontManager::getStandardFont());
    choice->updateButtonText(cLanguage::getText("yes"), "btnYes");
    choice->updateButtonText(cLanguage::getText("no"), "btnNo");
    choice->hide();
    dialogLayer->addChild(choice);
    outOfCoins = zelDialog::load(
        platform::embedded::text("dialogs/out_of_coins.xml"), [this](const std::string& id) { outOfCoinsCallback(id); },
        cFontManager::getStandardFont(), cFontManager::getStandardFont());
    outOfCoins->updateText(DARavevEDI::getProductPriceString(kCoinPack), "price");
    outOfCoins->updateText("x " + cMain::addCommas(tuning("coinpack7")), "coins");
    outOfCoins->hide();
    dialogLayer->addChild(outOfCoins);
    if (confirmation) {
        dialogLayer->addChild(confirmation); // the messages stay above the screen's dialogs
    }
}

// The offer goes into bonusArray before the player has answered, and currentBonusIndex marks it as
// pending. choiceCallback() then either charges for the entry or takes it out again.
void cPrePlay::showChoiceBox(const Offer& offer) {
    // A second offer while the question is open would move currentBonusIndex on and leave the
    // first, unpaid entry in the array as if it had been bought.
    if (choiceOpen_ || !bonusArray) {
        return;
    }
    const double amount = offerAmount(offer);
    const std::int32_t price = offerPrice(offer);
    // Each entry takes three numbers and the index points at its first. With one offer already
    // bought the array holds 3 values, so the pending entry starts at 3 and fills 3, 4 and 5.
    currentBonusIndex = static_cast<std::int32_t>(bonusArray->size());
    // The order id, amount, price has to match the offsets BONUS_ID and BONUS_COST, which
    // choiceCallback() and exitScreen() use to read the entry back.
    bonusArray->insert(bonusArray->end(), {static_cast<double>(offer.id), amount, static_cast<double>(price)});
    choice->updateText(cLanguage::getText(offer.headerKey), "header");
    choice->updateText("x" + cMain::addCommas(price), "cost");
    choice->updateText(cLanguage::getText(offer.bodyKey, cMain::addCommas(amount)), "description");
    choiceOpen_ = true;
    requestState(cState::DIALOG_PAUSE);
    choice->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(choice->height() / 2),
                 static_cast<int>(zelMain::displayHeight / 2));
}

// Takes out the pending entry and leaves bought ones alone. With nothing pending the index is -1
// and the array is not touched, so exitScreen() can call this without asking first.
void cPrePlay::clearLastBonusAdded() {
    if (bonusArray && currentBonusIndex >= 0 &&
        static_cast<std::size_t>(currentBonusIndex) + BONUS_COST < bonusArray->size()) {
        // Removes all three numbers together; a partial removal would shift every later id, amount
        // and price out of place.
        const auto at = bonusArray->begin() + currentBonusIndex;
        bonusArray->erase(at, at + 3);
    }
    currentBonusIndex = -1;
}

// Yes pays for the pending entry and No withdraws it; another identifier changes nothing. Answers
// are also ignored when no question is open, so a repeated press cannot charge twice.
void cPrePlay::choiceCallback(const std::string& identifier) {
    if (!choiceOpen_ || currentBonusIndex < 0 || !bonusArray) {
        return;
    }
    const auto at = static_cast<std::size_t>(currentBonusIndex);
    if (identifier == "btnYes") {
        // The price is read back from the entry and not looked up again, so the player pays the
        // figure shown in the question and exitScreen() later returns that same figure.
        const auto price = static_cast<std::int32_t>((*bonusArray)[at + BONUS_COST]);
        const auto id = static_cast<std::int32_t>((*bonusArray)[at + BONUS_ID]);
        if (!cMain::canAfford(price)) {
            // Withdrawn before anything else: no coins move; the pause goes on under the next dialog.
            clearLastBonusAdded();
            choiceOpen_ = false;
            choice->close();
            // No resume is requested on this path. The message below resumes the scene through
            // closeConfResume() when it is answered.
            if (DARavevEDI::isInAppStoreAvailable()) {
                showCoinsBox();
            } else {
                setupConfirmation(
                    cLanguage::getText("sorry"), cLanguage::getText("not_enough_coins"),
                    [this](const std::string&) { closeConfResume(); }, nullptr, zelMain::displayWidth / 2,
                    zelMain::displayHeight / 2);
            }
            return;
        }
        cMain::addCoins(-price);
        refreshWallet();
        // Hiding the button keeps a bought offer from being bought twice. exitScreen() shows it
        // again once the coins have gone back.
        for (const Offer& offer : offers()) {
            if (offer.id == id) {
                if (auto b = cSceneManager::getButtonPointer(offer.button)) {
                    b->setVisible(false);
                }
            }
        }
        // If the index stayed set, clearLastBonusAdded() in exitScreen() would erase the paid
        // entry and its price would be missing from the refund.
        currentBonusIndex = -1; // paid: no longer pending
        choiceOpen_ = false;
        choice->close();
        requestState(cState::RESUME);
    } else if (identifier == "btnNo") {
        clearLastBonusAdded();
        choiceOpen_ = false;
        choice->close();
        requestState(cState::RESUME);
    }
}

// Purchase leaves the dialog open and the pause in force, since the answer comes later. Close is
// the branch that resumes.
void cPrePlay::outOfCoinsCallback(const std::string& identifier) {
    if (identifier == "btnPurchase") {
        // The wallet's own handler credits the answer, whichever scene is shown when it comes.
        const cShopPacks::Row* row = cShopPacks::findProduct(kCoinPack);
        // When the pack is not in the shop's list, 0 is passed as its price in cents and the
        // purchase still goes ahead.
        cPackCredit::purchase(kCoinPack, row ? row->usCents : 0);
    } else if (identifier == "btnClose") {
        // holdsPause() reports this flag, so it is lowered before the resume is requested.
        outOfCoinsOpen_ = false;
        requestState(cState::RESUME);
        outOfCoins->close();
    }
}

// ---- The scene buttons ------------------------------------------------------------------------------------

bool cPrePlay::sceneButtonPressed(const std::string& identifier) {
    // The base class gets each id first, and what it handles goes no further. The ids below are
    // tried after that, with the offers last.
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnExit") {
        exitScreen();
    } else if (identifier == "btnPlayTimed") {
        playClassic(true);
    } else if (identifier == "btnPlayUntimed") {
        playClassic(false);
    } else if (identifier == "btnPlay") {
        playNonClassic();
    } else if (const Offer* offer = offerOf(identifier)) {
        showChoiceBox(*offer);
    } else {
        // Tells the caller that neither the base class nor this screen knows the id.
        return false;
    }
    return true;
}
