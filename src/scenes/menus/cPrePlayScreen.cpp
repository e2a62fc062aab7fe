// The pre-play screen: its set-up (the controls the level gets, the title and the cost), Back and Exit with
// the return of what was bought, and the starts of Classic, of a Layouts game and of an adventure room.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/utils/cNumbers.h"
#include "platform/runtime/DebugLog.h"
#include "services/facade/DARavevEDI.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cDeck.h"
#include "src/deck/cGameOverRules.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/scenes/menus/cSolitaireSelect.h"

#include <algorithm>
#include <cmath>

namespace {

// Folds ASCII letters only. The offers' code compares the same level names through its own helper,
// so the two must fold alike or offered() and chooseControls() would disagree.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::shared_ptr<zelButton> button(const char* identifier) {
    return cSceneManager::getButtonPointer(identifier);
}

// A button the scene does not have is skipped, so callers may name any control without checking
// for it first.
void show(const char* identifier, bool visible) {
    if (auto b = button(identifier)) {
        b->setVisible(visible);
    }
}

bool isClassic() {
    return lower(cPrePlay::levelName) == "classic";
}

// The base coins of a level end of an adventure room, by its name.
struct Room {
    // Must be written in lower case, because roomOf() folds the level name before comparing it
    // with this.
    const char* name;
    // The game state that play() requests for the room. It also decides the timing: GAME_SPEED is
    // the one that runs timed.
    std::int32_t state;
    // Copied by play() into coinsEarnedOnLevelComplete just before the game is requested.
    double coins;
};
// Two names may share a game: "preset" and "collect" both lead to GAME_MAP_PRESET and are worth
// 125 each.
constexpr Room kRooms[] = {
    {"standard", cState::GAME_STANDARD, 200}, {"speed", cState::GAME_SPEED, 150},
    {"action", cState::GAME_ACTION, 75},      {"monte", cState::GAME_MONTE, 75},
    {"preset", cState::GAME_MAP_PRESET, 125}, {"collect", cState::GAME_MAP_PRESET, 125},
};

// Returns null for a name outside the table. gameState() then answers MAINTAIN_STATE, and play()
// stops before any coins are taken.
const Room* roomOf(const std::string& levelName) {
    const std::string name = lower(levelName);
    for (const Room& room : kRooms) {
        if (name == room.name) {
            return &room;
        }
    }
    return nullptr;
}

} // namespace

cPrePlay::cPrePlay() : cStandardScene("cPrePlay") {}

// Classic is tested first, then the Layouts groups, then the adventure rooms. In the random group
// the zero-based index decides: 0 is GAME, 1 is GAME_52 and anything higher is GAME_PRESET. Each
// deal of the preset group is a GAME.
std::int32_t cPrePlay::gameState() {
    if (isClassic()) {
        return cState::GAME;
    }
    if (bCustomLayouts) {
        if (groupName == "random") {
            return index == 1 ? cState::GAME_52 : index == 0 ? cState::GAME : cState::GAME_PRESET;
        }
        return groupName == "preset" ? cState::GAME : cState::GAME_PRESET;
    }
    const Room* room = roomOf(levelName);
    return room ? room->state : cState::MAINTAIN_STATE;
}

// ---- Set-up ----------------------------------------------------------------------------------------------

void cPrePlay::init(const cSceneObject* sceneXML) {
    // 1.-3.
    cBaseCardGame::gameOverReason = -1;
    // Without a scene description from the caller, the built-in pre-play layout is used.
    initStandardScene(sceneXML ? *sceneXML : cSceneData::prePlayXML);
    // Classic is free while the free-play button's status is 2. Otherwise the tuned cost applies,
    // held at 0 or more so that starting a game cannot add coins.
    classicCost =
        cMain::iFreePlayDayButtonStatus == 2
            ? 0
            : std::max(cNumbers::truncSaturate(cNumbers::toNumber(Settings::getInstance().getSetting("classicCost"))),
                       0);
    // Each visit starts with an empty list of purchases. It has to exist before an offer is
    // tapped, since showChoiceBox() does nothing without it.
    bonusArray.emplace();
    currentBonusIndex = -1;
    choiceOpen_ = outOfCoinsOpen_ = false;
    // 4.
    cSceneManager::setButtonText(
        {{"btnPlay", cLanguage::getText("btnPlay"), cFontManager::fntStandardHalf.get()},
         {"btnPlayTimed", cLanguage::getText("btnPlayTimed"), cFontManager::fntStandardHalf.get()},
         {"btnPlayUntimed", cLanguage::getText("btnPlayUnTimed"), cFontManager::fntStandardHalf.get()}});
    // Play Timed and Play Untimed stand side by side: their captions read alike.
    zelButton::captionAlike({button("btnPlayTimed").get(), button("btnPlayUntimed").get()});
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    // 5.-6.
    buildDialogs();
    // Runs once per set-up: it moves buttons relative to where they stand, so a second call would
    // shift them again.
    chooseControls();
    // 7.
    if (auto title = cSceneManager::getTextPointer("levelName")) {
        // This comparison is case-sensitive, unlike those that go through lower(). "Collect" gets
        // a translated title and other names are shown as they are.
        title->setText(levelName == "Collect" ? cLanguage::getText("golden_cards") : levelName);
    }
    if (auto cost = cSceneManager::getTextPointer("cost")) {
        // An undefined cost reads as free, just as play() treats it when it charges.
        const double price = std::isnan(levelCost) ? 0 : levelCost;
        cost->setText(price == 0 ? cLanguage::getText("free") : cMain::addCommas(price));
    }
    // 8.-9.
    captionOffers();
    showAdBar();
}

void cPrePlay::chooseControls() {
    // The streak button first follows the Layouts flag, and Classic then switches it on as well.
    // The result matches offered(), which brings the buttons back after a refund.
    show("btnStreakBonus", bCustomLayouts);
    if (isClassic()) {
        show("btnPlay", false);
        show("btnStreakBonus", true);
    } else {
        show("btnPlayTimed", false);
        show("btnPlayUntimed", false);
    }
    // With no streak button in the row, the other three move 80 to the right. This must come after
    // the streak button's visibility is settled above.
    if (auto streak = button("btnStreakBonus"); !streak || !streak->visible()) {
        for (const char* id : {"btnFlipCards", "btnExtraTime", "btnExtraJokers"}) {
            if (auto b = button(id)) {
                b->setX(b->x() + 80);
            }
        }
    }
    const bool speed = lower(levelName) == "speed";
    // The reveal and the extra time exclude each other: a speed level gets the time, the others
    // get the reveal.
    show("btnFlipCards", !speed);
    show("btnExtraTime", speed);
}

void cPrePlay::captionOffers() {
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    const std::pair<const char*, const char*> captions[] = {
        {"btnFlipCards", "reveal"}, {"btnExtraJokers", "jokers"}, {"btnExtraTime", "time"}};
    for (const auto& [id, key] : captions) {
        if (auto b = button(id)) {
            b->setText(cLanguage::getText(key), half, 32, "center", "center", 0, 40);
        }
    }
    if (auto streak = button("btnStreakBonus")) {
        streak->setText(cLanguage::getText("x2"), half, 64, "center", "center");
        // The scale is set to 1.5 and not multiplied by it, so captioning the button again does
        // not enlarge it further.
        streak->setScaleX(1.5);
        streak->setScaleY(1.5);
    }
}

void cPrePlay::destroy() {
    hideAdBar();
}

// Runs when the screen is kept for later instead of destroyed, as playPreset() arranges for most
// Layouts games. The ad bar goes, while the purchases and the state of the buttons stay.
void cPrePlay::preserveDestroy() {
    hideAdBar();
}

void cPrePlay::preserveRestore() {
    showAdBar();
}

// The scene counts as paused while either of this screen's own dialogs is open, or when the base
// class has a reason of its own.
bool cPrePlay::holdsPause() const {
    return choiceOpen_ || outOfCoinsOpen_ || cStandardScene::holdsPause();
}

// ---- Back and Exit ----------------------------------------------------------------------------------------

bool cPrePlay::backPressed() {
    // If the base class takes the Back press, the screen stays. Otherwise Back does the same as
    // the Exit button, refund included.
    if (cStandardScene::backPressed()) {
        return true;
    }
    exitScreen();
    return false;
}

// Returns the price of everything bought, then leaves. With a refund the way out runs through the
// message's answer; with nothing bought it is immediate. Dropping the pending offer must come
// first: with jokers paid at 200 and extra time at 300 still unanswered, 200 goes back, not 500.
void cPrePlay::exitScreen() {
    // An offer still waiting for its answer is dropped, whatever way the player leaves.
    clearLastBonusAdded();
    if (choiceOpen_) {
        choiceOpen_ = false;
        choice->close();
    }
    double sum = 0;
    // Looks at the entries and not at their sum, so an offer taken for 0 coins still brings up the
    // message.
    const bool bPaid = bonusArray && !bonusArray->empty();
    if (bonusArray) {
        // Steps from entry to entry, three numbers at a time, and adds up the prices. The bound
        // keeps the read inside the array even if the last entry were incomplete.
        for (std::size_t i = 0; i + BONUS_COST < bonusArray->size(); i += 3) {
            sum += (*bonusArray)[i + BONUS_COST];
        }
    }
    if (!bPaid) {
        continueToMenu();
        return;
    }
    const std::int32_t refund = std::max(cNumbers::truncSaturate(sum), 0);
    cMain::addCoins(refund);
    refreshWallet();
    // Emptied as soon as the coins are back, so a second Back or Exit finds nothing to return and
    // cannot pay out again.
    bonusArray->clear();
    // What was returned can be bought again should the player stay.
    for (const Offer& offer : offers()) {
        show(offer.button, offered(offer));
    }
    setupConfirmation(
        cLanguage::getText("coins_returned"), cLanguage::getText("coins_returned_body", std::to_string(refund)),
        [this](const std::string&) { continueToMenu(); }, nullptr, zelMain::displayWidth / 2,
        zelMain::displayHeight / 2);
}

// Layouts games go back to their chooser. An adventure room returns to the map when the map is the
// preserved state, and everything else goes to the menu.
void cPrePlay::continueToMenu() {
    if (bCustomLayouts) {
        requestState(cState::SOLITAIRE_SELECT);
    } else if (cState::preservedState == cState::MAP) {
        requestState(cState::PREVIOUS_STATE);
    } else {
        requestState(cState::MENU);
    }
}

// ---- The starts ---------------------------------------------------------------------------------------

void cPrePlay::playClassic(bool bTimedGame) {
    cBaseCardGame::coinsEarnedOnLevelComplete = 50;
    // The check comes before the charge, so a short wallet brings up the coins box and leaves the
    // balance alone. A classicCost of 0 skips the charge below.
    if (!cMain::canAfford(classicCost)) {
        showCoinsBox();
        return;
    }
    if (classicCost > 0) {
        cMain::addCoins(-classicCost);
    }
    cMain::bTimed = bTimedGame;
    // Drops the seeded generator that the Layouts chooser may have left here, so that this game is
    // not dealt from an old seed.
    cDeck::rand = nullptr;
    startLevel = 1;
    startScore = 0;
    requestState(cState::GAME);
    // The screen is left by now: only class-wide members from here on.
    DARavevEDI::reportGameEvent("Start Level", std::string("1"));
}

void cPrePlay::playNonClassic() {
    if (bCustomLayouts) {
        playPreset();
    } else {
        play();
    }
}

void cPrePlay::playPreset() {
    cMain::bTimed = false;
    // A fresh generator for each start. This screen can be kept and used again, and a generator
    // already drawn from would not begin the deal at the start of its sequence.
    cDeck::rand = groupName == "preset" ? std::make_shared<SeededRand>(cSolitaireSelect::currentSeed) : nullptr;
    const std::int32_t state = gameState();
    // The layout is looked up just for the games that are built from one. For other states
    // currentLayout keeps its earlier value.
    if (state == cState::GAME_PRESET) {
        cSolitaireSelect::currentLayout =
            Settings::getInstance().getSolitaireLevelValue(groupName, levelName, "layout");
    }
    cBaseCardGame::coinsEarnedOnLevelComplete = 100;
    // The plain Classic deal ends on the Classic result screen, which leads to the menu: nothing may wait
    // for it in the keeping slot. Every other Layouts game comes back to this screen.
    const bool bKeep = !(state == cState::GAME && groupName == "random");
    // Raised for this one request and lowered straight after, so later state changes do not keep
    // the screen by accident. Random index 0 gives GAME and is not kept; random index 1 gives
    // GAME_52 and is, as is each deal of the preset group.
    cState::bPreserveState = bKeep;
    requestState(state);
    cState::bPreserveState = false;
}

// Checks the wallet, then that the level has a game, and takes the coins after both. A level name
// without a room therefore costs the player nothing.
void cPrePlay::play() {
    const double price = std::isnan(levelCost) ? 0 : levelCost;
    if (price > 0 && !cMain::canAfford(cNumbers::truncSaturate(price))) {
        // Makes holdsPause() answer true until the dialog's Close button lowers it in
        // outOfCoinsCallback().
        outOfCoinsOpen_ = true;
        requestState(cState::DIALOG_PAUSE);
        outOfCoins->init(static_cast<int>(zelMain::displayWidth / 2), -static_cast<int>(outOfCoins->height()),
                         static_cast<int>(zelMain::displayHeight / 2));
        return;
    }
    const Room* room = roomOf(levelName);
    if (!room) {
        platform::debugLog("cPrePlay: no game for the level " + levelName);
        return;
    }
    if (price > 0) {
        // Truncated in the same way as in the check above, so the sum charged is the sum that was
        // found affordable.
        cMain::addCoins(-cNumbers::truncSaturate(price));
    }
    cMain::bTimed = room->state == cState::GAME_SPEED;
    cDeck::rand = nullptr;
    // Reported while the current pyramid, floor and room still describe the level being started,
    // before the state change is requested.
    DARavevEDI::reportGameEvent(
        "Start Adventure Level",
        cGameOverRules::roomValue(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom));
    cBaseCardGame::coinsEarnedOnLevelComplete = room->coins;
    requestState(room->state);
}
