// The speed round's clock and slabs: the clock set from the room at the deal, run every frame of play,
// "low" once per crossing of 20 %, the slabs closing with the time, the time-out with its sound.
#include "src/scenes/map/cSpeedGame.h"

#include "framework/text/zelQuadBatch.h"
#include "src/audio/cSoundManager.h"
#include "src/common/cSceneManager.h"
#include "src/scenes/map/cSpeedClock.h"

namespace {

void playSfx(std::string_view name) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name);
    }
}

void showText(const char* identifier, bool visible) {
    if (auto text = cSceneManager::getTextPointer(identifier)) {
        text->setVisible(visible);
    }
}

} // namespace

void cSpeedGame::setupLevel(std::int32_t levelIn) {
    cRowRoundGame::setupLevel(levelIn);
    if (slabLayer) {
        slabLayer->setVisible(true);
    }
    slabLeft = cSceneManager::getSpriteLayer("slabLeft");
    slabRight = cSceneManager::getSpriteLayer("slabRight");
    cSpeedClock start;
    start.start(roomRows.clockSeconds);
    clock = start;
    showText("time", true);
    showText("timeHeader", true);
    showTime();
    placeSlabs();
}

void cSpeedGame::placeSlabs() {
    cSpeedClock view;
    static_cast<cLevelClock&>(view) = clock;
    if (slabLeft) {
        slabLeft->setX(view.slabLeftX());
    }
    if (slabRight) {
        slabRight->setX(view.slabRightX());
    }
}

void cSpeedGame::update(double dt) {
    if (bLevelUp || bGameOver) {
        return;
    }
    cRowRoundGame::update(dt);
    if (bGameOver) {
        return; // the developer's forced result ended the round (the scene is left)
    }
    // The base's clock holds the time, so that a time rescue adds to it.
    cSpeedClock speed;
    static_cast<cLevelClock&>(speed) = clock;
    const bool bEnding = bDoingTease || rescueShowing();
    const cSpeedClock::Frame frame = speed.frame(dt, bReadyToPlay && !bEnding);
    clock = speed;
    if (frame.bLow) {
        playSfx("low");
    }
    placeSlabs();
    showTime();
    if (frame.bTimeUp && !bEnding) {
        playSfx("stone_door_close");
        initGameOver(NO_TIME_LF);
    }
}
