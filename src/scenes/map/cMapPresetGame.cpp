// The preset and collect rounds: the room's layout with its webs and golden cards, the "Needed" counter,
// the golden-card tip, and the round's end.
#include "src/scenes/map/cMapPresetGame.h"

#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/menus/cPrePlay.h"

#include <string>
#include <string_view>

namespace {

constexpr double kCounterSize = 28;
constexpr double kCounterShift = 4;

// The one room whose start explains the golden cards.
bool isGoldenTipRoom() {
    return cMapStatus::currentPyramid == 2 && cMapStatus::currentFloor == 1 && cMapStatus::currentRoom == 1;
}

} // namespace

cMapPresetGame::cMapPresetGame() : cPresetGame("cMapPresetGame") {}

// ---- The deal ------------------------------------------------------------------------------------------------

void cMapPresetGame::setupLevel(std::int32_t levelIn) {
    // The room and its layout, read before the layout round deals it.
    room_ = cRoomData::read(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom);
    bCollectLevel = cPresetRoom::isCollectLevel(cPrePlay::levelName);
    places_ = cLayoutString::parse(
        Settings::getInstance().getSolitaireLevelValueByMapId("random", std::to_string(room_.mapid)));
    std::vector<std::string_view> faces;
    faces.reserve(places_.size());
    for (const cLayoutCard& place : places_) {
        faces.push_back(place.face);
    }
    setup_ = cPresetRoom::setup(room_, faces, bCollectLevel);
    neededCount = cNeededCount(bCollectLevel, setup_.needed);
    cMap::unlockMapId = room_.mapid;
    cPresetGame::setupLevel(levelIn);
    if (bCollectLevel) {
        showNeededCounter();
    }
}

std::int32_t cMapPresetGame::stockCards(std::size_t) const {
    return setup_.startCards;
}

void cMapPresetGame::layoutCardDealt(const CardPtr& card, const cLayoutCard& place, std::size_t, double) {
    const cPresetRoom::CardStart start = cPresetRoom::cardStart(place.face, room_.webCoverage, bCollectLevel);
    if (start.bFaceUp) {
        card->setFaceState(true);
    }
    if (start.webLayers > 0) {
        card->setCoverage(start.webLayers);
    }
    if (start.bGolden) {
        card->makeGolden(true);
    }
}

void cMapPresetGame::showNeededCounter() {
    if (auto header = cSceneManager::getTextPointer("scoreHeader")) {
        header->setText(cLanguage::getText("needed"), "left", "center", kCounterSize);
        header->setVisible(true);
    }
    neededText = scoreText;
    if (neededText) {
        neededText->setVisible(true);
        neededText->setX(neededText->x() + kCounterShift);
    }
    showNeededCount();
}

void cMapPresetGame::showNeededCount() {
    if (neededText) {
        neededText->setText(std::to_string(neededCount.count()), "left", "center", kCounterSize);
    }
}

// ---- Play ------------------------------------------------------------------------------------------------------

void cMapPresetGame::readyToPlay(platform::Event* event) {
    cPresetGame::readyToPlay(event);
    // A stock of one card is used up by the first open card: a room without a joker and without a match
    // from the start ends now, as no move ever could (the check waits for a move otherwise).
    checkGameState();
    if (!bGameOver && !bDoingTease && isGoldenTipRoom() && cMain::showToggleBox("goldencards")) {
        setupToggleBox(cLanguage::getText("collect_cards"), cLanguage::getText("collect_body"), "goldencards");
    }
}

void cMapPresetGame::matchMade() {
    const cNeededCount::Match m = neededCount.matchMade(playCard && playCard->isGolden());
    if (m.bCounted) {
        showNeededCount();
        if (cSoundManager::instance) {
            cSoundManager::instance->playDelayedSfx("score_hit_sizzle", SIZZLE_DELAY);
        }
    }
    if (m.bWon) {
        passAdventureRoom();
        initGameOver(LEVEL_COMPLETE);
        return;
    }
    cPresetGame::matchMade();
}

void cMapPresetGame::restoreFromUndo(const cUndoStack& step) {
    neededCount.undone(step);
    if (bCollectLevel) {
        showNeededCount();
    }
}

void cMapPresetGame::checkGameState() {
    if (bGameOver || bDoingTease || rescueShowing() || !playDeck) {
        return;
    }
    if (layoutCleared()) {
        passAdventureRoom();
        initGameOver(LEVEL_COMPLETE);
    } else if (!moveLeft()) {
        initGameOver(lossReason());
    }
}
