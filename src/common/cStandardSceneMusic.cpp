// The scene's music: the menu track in the menu-side scenes, a rotation of three game tracks elsewhere,
// with 3-second cross-fades; nothing while the game is in the background.
#include "src/audio/cSoundManager.h"
#include "src/common/cStandardScene.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"

#include <cmath>

void cStandardScene::manageMusic(bool bNextSong) {
    if (cMain::bSystemPaused) {
        return;
    }
    std::string track;
    std::function<void()> onEnd;
    if (playsMenuMusic()) {
        track = "menu_music_1";
    } else {
        gameMusicIndex =
            bNextSong ? gameMusicIndex + 1 : static_cast<std::int32_t>(std::floor(cSystemRandom::next() * 3));
        if (gameMusicIndex >= 3 || gameMusicIndex < 0) {
            gameMusicIndex = 0;
        }
        track = gameMusic[static_cast<std::size_t>(gameMusicIndex)];
        // The track may outlive this scene: its end goes to whichever scene is current then.
        onEnd = [] {
            if (thisPtr) {
                thisPtr->musicComplete();
            }
        };
    }
    cSoundManager* sounds = cSoundManager::instance;
    if (track != currentMusic && sounds) {
        sounds->fadeAllMusicOut(3);
        sounds->playMusic(track, onEnd);
        sounds->fadeMusicIn(track, 3);
    }
    currentMusic = track;
    if (sounds) {
        sounds->updateAllMusicVolume();
    }
}

void cStandardScene::musicComplete(platform::Event*) {
    manageMusic(true);
}
