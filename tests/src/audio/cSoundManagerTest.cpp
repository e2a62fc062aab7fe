// The game's sound registry: staged loading that only moves while the game runs, the volume rule,
// delayed effects, overlapping plays, and music that cross-fades over two reserved channels.
#include "src/audio/cSoundManager.h"
#include "framework/sound/zelVolume.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using platform::Audio;

// Each test gets its own registry and juggler, while the audio device and the zelVolume values are
// shared by the whole process and have to be reset around it.
class cSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        // These are globals that several tests change, so they are set again here. The expected
        // volumes further down are worked out from 0.9, 0.35 and 1.
        zelVolume::sfxVolume = 0.9;
        zelVolume::musicVolume = 0.35;
        zelVolume::volumeMult = 1;
        manager = std::make_unique<cSoundManager>(juggler);
        // Once this has run, the first effect, mouse_click, is loaded and the rest still wait for
        // running time, which is where the staged loading tests begin.
        manager->loadSfx(cSoundManager::EFFECTS, 1);
        manager->loadMusic(cSoundManager::MUSIC);
    }
    void TearDown() override {
        // The registry goes first, while the device its sounds play on is still open.
        manager.reset();
        Audio::close();
        platform::resetServices();
    }

    // One frame of the running game: the frame loop's services, the tweens, then the registry.
    void frame(double dt) {
        // This runs whatever dt is, so with a dt of 0 finished work is still delivered while
        // tweens, delays and load gaps stand still.
        platform::runFrame();
        juggler.advanceTime(dt);
        manager->update(dt);
    }
    void loadEverything() {
        // Allows up to 600 frames, ten seconds of running time. Loading is staged, so "slice"
        // being ready is taken to mean that the other effects are ready too.
        for (int i = 0; i < 60 * 10 && !manager->sfx("slice")->isLoaded(); ++i) {
            frame(1.0 / 60);
        }
        ASSERT_TRUE(manager->sfx("slice")->isLoaded());
    }
    // Passes of the frame loop (no running time) until the track sounds: it is decoded on a worker thread.
    static void untilSounding(cMusic* track) {
        // Waits in real time, at least ten seconds before giving up. Neither the juggler nor the
        // registry is advanced, so a fade already begun stays exactly where it was, and tests can
        // check its volume right after the wait.
        for (int i = 0; i < 10000 && !track->channel().valid(); ++i) {
            platform::runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(track->channel().valid());
    }
    // The full volume of a track whose own base volume is 0.5. With the values from SetUp that is
    // 0.5 * 0.35 * 1 = 0.175.
    double musicFull(double factor = 1) const { return factor * 0.5 * zelVolume::musicVolume * zelVolume::volumeMult; }

    // Declared before the registry, which is built on it, so that it is destroyed after the
    // registry.
    platform::Juggler juggler;
    std::unique_ptr<cSoundManager> manager;
};

TEST_F(cSoundManagerTest, EveryNamedEffectAndTrackIsRegisteredAndTheInstanceIsSet) {
    EXPECT_EQ(cSoundManager::instance, manager.get());
    // The list is flat, a name followed by its volume, hence the step of two: 50 entries make 25
    // effects.
    for (std::size_t i = 0; i < cSoundManager::EFFECTS.size(); i += 2) {
        ASSERT_NE(manager->sfx(cSoundManager::EFFECTS[i]), nullptr) << cSoundManager::EFFECTS[i];
    }
    EXPECT_EQ(cSoundManager::EFFECTS.size(), 50u);
    for (const char* track : {"menu_music_1", "arabian_nights", "game_music_1", "middle_eastern_soul"}) {
        // ASSERT, since the next line follows the pointer.
        ASSERT_NE(manager->music(track), nullptr);
        EXPECT_FALSE(manager->music(track)->loaded()) << track << ": decoded only once it is played";
    }
    EXPECT_EQ(manager->sfx("match")->path(), "assets/sfx/match.mp3");
    EXPECT_EQ(manager->sfx("card_placed")->baseVolume(), 0.35);
}

TEST_F(cSoundManagerTest, EffectsLoadOneAtATimeAndAreSilentUntilLoaded) {
    // A request for an effect that isn't loaded is dropped, not kept for later: once everything is
    // loaded, the second request below gives one play and not two.
    manager->playSfx("match");
    EXPECT_EQ(Audio::activePlays(), 0) << "not loaded yet: silent";
    EXPECT_TRUE(manager->sfx("mouse_click")->isLoaded());
    EXPECT_FALSE(manager->sfx("mouse_over")->isLoaded());

    // The first result arrives on the next frame; then 0.1 s of running time passes before the next load.
    frame(0.04);
    EXPECT_FALSE(manager->sfx("mouse_over")->isLoaded());
    // The gap adds up over frames: 0.04 + 0.04 = 0.08 is still short of 0.1, and the third frame
    // reaches 0.12 and loads mouse_over. One load uses up the gap, so card_placed has to wait for
    // the next.
    frame(0.04);
    EXPECT_FALSE(manager->sfx("mouse_over")->isLoaded());
    frame(0.04);
    EXPECT_TRUE(manager->sfx("mouse_over")->isLoaded());
    EXPECT_FALSE(manager->sfx("card_placed")->isLoaded());

    loadEverything();
    manager->playSfx("match");
    EXPECT_EQ(Audio::activePlays(), 1);
}

TEST_F(cSoundManagerTest, PausedFramesNeitherLoadNorCountDown) {
    frame(1.0 / 60); // the first result is in: a load is waiting for running time
    manager->playDelayedSfx("mouse_click", 0.5);
    // At 60 frames a second this is five seconds of real waiting, far beyond both the 0.1 s gap
    // and the 0.5 s delay, so only the dt of 0 holds them back.
    for (int i = 0; i < 300; ++i) {
        frame(0); // a dialog pause: the root object passes 0
    }
    EXPECT_FALSE(manager->sfx("mouse_over")->isLoaded());
    EXPECT_EQ(manager->delayedCount(), 1u);
    EXPECT_EQ(Audio::activePlays(), 0);
}

TEST_F(cSoundManagerTest, AnEffectPlaysAtFactorTimesBaseTimesEffectVolumeTimesMaster) {
    loadEverything();
    zelVolume::sfxVolume = 0.5;
    manager->playSfx("match", 0.9);
    // Traced: factor 0.9, base 0.7, effect volume 0.5 and master 1 give 0.315.
    EXPECT_DOUBLE_EQ(Audio::volume(manager->sfx("match")->channel()), 0.9 * 0.7 * 0.5 * 1);
    // A volume within the same whole percent keeps the previous play's volume.
    manager->playSfx("match", 0.901);
    // Worked out afresh, 0.901 would give 0.31535, far enough from 0.315 for this check to notice.
    EXPECT_DOUBLE_EQ(Audio::volume(manager->sfx("match")->channel()), 0.9 * 0.7 * 0.5);
    zelVolume::volumeMult = 0;
    // The factor moves to another whole percent, so the volume is worked out again and picks up
    // the master volume of 0.
    manager->playSfx("match", 0.8);
    EXPECT_DOUBLE_EQ(Audio::volume(manager->sfx("match")->channel()), 0);
}

TEST_F(cSoundManagerTest, DelayedEffectsPlayInTheFrameTheirTimeRunsOut) {
    loadEverything();
    manager->playDelayedSfx("tick", 0);
    // update is called directly, without the frame loop, so only the registry's own countdown
    // moves in this test.
    manager->update(0);
    EXPECT_TRUE(Audio::playing(manager->sfx("tick")->channel())) << "delay 0 plays in the same update";

    manager->playDelayedSfx("match", 0.2);
    manager->playDelayedSfx("purchase", 0.25);
    manager->playDelayedSfx("shake", 1.0);
    manager->update(0.1);
    EXPECT_FALSE(Audio::playing(manager->sfx("match")->channel()));
    // The two updates add up to 0.25, which is past match's 0.2 and exactly at purchase's 0.25.
    // Shake has 0.75 left and is the one still counted below.
    manager->update(0.15);
    EXPECT_TRUE(Audio::playing(manager->sfx("match")->channel()));
    EXPECT_TRUE(Audio::playing(manager->sfx("purchase")->channel())) << "both ended in this frame";
    EXPECT_EQ(manager->delayedCount(), 1u);
    manager->clearDelayedSfx();
    // Five seconds would have run out shake's remaining time, so silence here shows that the entry
    // was dropped and not merely postponed.
    manager->update(5);
    EXPECT_FALSE(Audio::playing(manager->sfx("shake")->channel()));
}

TEST_F(cSoundManagerTest, StopAllSfxStopsTheNewestPlayOfEachEffectOnly) {
    loadEverything();
    manager->playSfx("stone_move");
    // Copied before the second play, because the effect remembers only its latest channel. That is
    // also why stopAllSfx can't reach the older play.
    platform::Channel older = manager->sfx("stone_move")->channel();
    manager->playSfx("stone_move");
    platform::Channel newer = manager->sfx("stone_move")->channel();
    // Two plays on the same channel would make the checks after the stop meaningless, so the test
    // ends here if they share one.
    ASSERT_NE(older.index, newer.index);
    manager->stopAllSfx();
    EXPECT_FALSE(Audio::playing(newer));
    EXPECT_TRUE(Audio::playing(older)) << "the older play runs to its end";
}

TEST_F(cSoundManagerTest, AGameTrackWithACallbackEndsOnceAndTheMenuTrackRepeats) {
    std::vector<std::string> played;
    // The type is written out because the lambda passes itself on as the callback of the track it
    // starts. It captures by reference, so played and next must outlive any callback.
    std::function<void()> next = [&] {
        played.push_back("middle_eastern_soul");
        manager->playMusic("middle_eastern_soul", next);
    };
    manager->playMusic("game_music_1", next);
    cMusic* game = manager->music("game_music_1");
    untilSounding(game);
    // Ends the play as if the track had run out. It needs a valid channel, hence the wait before
    // it, and the callback is seen after the following frame.
    Audio::endForTests(game->channel());
    frame(1.0 / 60);
    EXPECT_EQ(played, std::vector<std::string>{"middle_eastern_soul"});
    EXPECT_FALSE(game->playing());
    EXPECT_TRUE(manager->music("middle_eastern_soul")->playing());

    // The track stopped here was started with the same callback, so the final count of 1 covers
    // this stop as well as the menu track's.
    manager->stopAllMusic();
    manager->playMusic("menu_music_1");
    // playing() is true from the request on, while the channel becomes valid only after decoding,
    // so the volume is checked after the wait.
    EXPECT_TRUE(manager->music("menu_music_1")->playing());
    untilSounding(manager->music("menu_music_1"));
    EXPECT_DOUBLE_EQ(Audio::volume(manager->music("menu_music_1")->channel()), musicFull());
    manager->stopMusic("menu_music_1");
    frame(1.0 / 60);
    EXPECT_EQ(played.size(), 1u) << "a stop never calls the completion callback";
}

TEST_F(cSoundManagerTest, ACrossFadeOverThreeSecondsPlaysBothTracksAndEndsWithTheNewOne) {
    manager->playMusic("menu_music_1");
    cMusic* menu = manager->music("menu_music_1");
    cMusic* game = manager->music("game_music_1");
    untilSounding(menu);
    // The fade-out comes before the new track is started, so it takes in the menu music alone.
    manager->fadeAllMusicOut(3);
    manager->playMusic("game_music_1");
    manager->fadeMusicIn("game_music_1", 3);
    untilSounding(game);
    // The wait moved no tween, so the new track is still at the very start of its fade-in.
    EXPECT_DOUBLE_EQ(Audio::volume(game->channel()), 0);
    // 90 frames of 1/60 are 1.5 s, half of the fade. Both fades are linear, so each track stands
    // at 0.175 / 2 = 0.0875.
    for (int i = 0; i < 90; ++i) {
        frame(1.0 / 60);
    }
    EXPECT_NEAR(Audio::volume(menu->channel()), musicFull() / 2, 1e-6);
    EXPECT_NEAR(Audio::volume(game->channel()), musicFull() / 2, 1e-6);
    EXPECT_EQ(Audio::activePlays(), 2) << "two tracks sound at once during the fade";
    for (int i = 0; i < 91; ++i) { // 180 steps of 1/60 add up to a hair under 3 s
        frame(1.0 / 60);
    }
    EXPECT_FALSE(menu->playing());
    // Both the track's own volume field and the volume of its channel are checked, since the fade
    // has to carry the one over to the other.
    EXPECT_NEAR(game->volume, musicFull(), 1e-9);
    EXPECT_NEAR(Audio::volume(game->channel()), musicFull(), 1e-9);
    EXPECT_EQ(Audio::activePlays(), 1);
}

// Only what plays is decoded: the two tracks of a cross-fade while it lasts, then the new one alone, and a
// stop frees it.
TEST_F(cSoundManagerTest, OnlyTheTracksThatPlayOrFadeAreDecoded) {
    loadEverything();
    // Taken once all effects are loaded, so any later difference in the count comes from music
    // tracks alone.
    const int effects = Audio::loadedSounds();
    cMusic* menu = manager->music("menu_music_1");
    cMusic* game = manager->music("game_music_1");
    manager->playMusic("menu_music_1");
    untilSounding(menu);
    EXPECT_EQ(Audio::loadedSounds(), effects + 1);
    manager->fadeAllMusicOut(3);
    manager->playMusic("game_music_1");
    manager->fadeMusicIn("game_music_1", 3);
    untilSounding(game);
    EXPECT_TRUE(menu->loaded() && game->loaded());
    EXPECT_EQ(Audio::loadedSounds(), effects + 2);
    for (int i = 0; i < 181; ++i) {
        frame(1.0 / 60);
    }
    EXPECT_FALSE(menu->loaded()) << "faded out: freed";
    EXPECT_EQ(Audio::loadedSounds(), effects + 1);
    manager->stopAllMusic();
    EXPECT_FALSE(game->loaded());
    EXPECT_EQ(Audio::loadedSounds(), effects);
}

// A track sounds a few frames after it is asked for, once decoded; a fade that began meanwhile has moved on
// and the track starts where the fade has got to. A track stopped before its decode ends never sounds.
TEST_F(cSoundManagerTest, AFadeRunsWhileTheTrackIsDecodedAndAStopBeforeItEndsKeepsItSilent) {
    cMusic* menu = manager->music("menu_music_1");
    manager->playMusic("menu_music_1");
    manager->fadeMusicIn("menu_music_1", 3);
    EXPECT_TRUE(menu->playing());
    EXPECT_FALSE(menu->channel().valid()) << "still being decoded";
    // Only the tweens move here, with the track not yet sounding. 1.5 s of a 3 s fade leaves the
    // volume at half, and the track must come in at that level and not at 0.
    juggler.advanceTime(1.5);
    untilSounding(menu);
    EXPECT_NEAR(Audio::volume(menu->channel()), musicFull() / 2, 1e-9);

    cMusic* game = manager->music("game_music_1");
    manager->playMusic("game_music_1");
    manager->stopMusic("game_music_1");
    // Gives the abandoned decode at least 0.3 s and many passes in which to deliver its result,
    // which must then be discarded.
    for (int i = 0; i < 300; ++i) {
        platform::runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(game->playing());
    EXPECT_FALSE(game->channel().valid());
    EXPECT_FALSE(game->loaded());
    // The one remaining play is the menu track from the first half of the test.
    EXPECT_EQ(Audio::activePlays(), 1);
}

TEST_F(cSoundManagerTest, TheMusicSliderWaitsForARunningFade) {
    manager->playMusic("menu_music_1");
    cMusic* menu = manager->music("menu_music_1");
    untilSounding(menu);
    manager->fadeMusicIn("menu_music_1", 3);
    frame(1.5);
    double mid = Audio::volume(menu->channel());
    zelVolume::musicVolume = 1;
    manager->updateAllMusicVolume();
    // While a fade runs, the volume update passes the track over. Applying the new setting at once
    // would make the volume jump, and the fade would then pull it back.
    EXPECT_DOUBLE_EQ(Audio::volume(menu->channel()), mid);
    frame(1.5);
    // Written with 0.35 and not musicFull(), because the setting is already 1 and the helper would
    // answer 0.5.
    EXPECT_NEAR(Audio::volume(menu->channel()), 0.5 * 0.35, 1e-9) << "the fade ends at the volume it started for";
    // With the fade over, the same call now takes effect and the new setting is heard.
    manager->updateAllMusicVolume();
    EXPECT_DOUBLE_EQ(Audio::volume(menu->channel()), 0.5 * 1);
    zelVolume::volumeMult = 0; // a system pause
    manager->updateAllMusicVolume();
    EXPECT_DOUBLE_EQ(Audio::volume(menu->channel()), 0);
}

TEST_F(cSoundManagerTest, ATrackStartedAgainWhileFadingOutLeavesNoPlayBehind) {
    manager->playMusic("menu_music_1");
    cMusic* menu = manager->music("menu_music_1");
    untilSounding(menu);
    // A copy, since the track's channel changes with the restart and the old play could not be
    // asked about afterwards.
    platform::Channel first = menu->channel();
    manager->fadeAllMusicOut(3);
    frame(1);
    manager->playMusic("menu_music_1");
    EXPECT_FALSE(Audio::playing(first)) << "the fading play is stopped, not left running";
    EXPECT_EQ(Audio::activePlays(), 1);
    // Together with the second before the restart this makes 5 s, past the 3 s end of the old
    // fade-out. If that tween were still alive, it would have stopped or dimmed the new play by
    // now.
    for (int i = 0; i < 4; ++i) {
        frame(1);
    }
    EXPECT_TRUE(menu->playing()) << "the old fade-out does not stop the new play";
    EXPECT_DOUBLE_EQ(Audio::volume(menu->channel()), musicFull());
}

TEST_F(cSoundManagerTest, NamesThatAreNotRegisteredDoNothing) {
    manager->playSfx("nothing");
    manager->playMusic("nothing");
    manager->stopMusic("nothing");
    manager->fadeMusicIn("nothing", 3);
    // With a delay of 0 the next update tries to play it at once, so the unknown name is also met
    // on the delayed path.
    manager->playDelayedSfx("nothing", 0);
    manager->update(0);
    EXPECT_EQ(Audio::activePlays(), 0);
}

TEST_F(cSoundManagerTest, AListEndingInANameWithoutItsVolumeLoadsTheRest) {
    // Names and volumes are read in pairs. The first list has one whole pair and a leftover name,
    // the second a leftover name alone, so it registers nothing.
    for (const std::vector<std::string>& list :
         {std::vector<std::string>{"mouse_click", "0.6", "match"}, std::vector<std::string>{"match"}}) {
        cSoundManager m(juggler);
        m.loadSfx(list);
        // 30 passes of 0.05 are 1.5 s, fifteen times the gap between loads, so the loading has
        // time to run off the end of the list.
        for (int i = 0; i < 30; ++i) {
            platform::runFrame();
            m.update(0.05);
        }
        EXPECT_EQ(m.sfx("match"), nullptr) << "a name without a volume is not registered";
        // Compares two truth values: mouse_click must be there for the three-entry list and absent
        // for the other.
        EXPECT_EQ(m.sfx("mouse_click") != nullptr, list.size() == 3);
    }
}

// A plain TEST without the fixture, so it has to close the device, prepare the environment and
// clean up by itself.
TEST(cSoundManagerWithoutDevice, RunsSilently) {
    Audio::close();
    // SDL reads this variable when its audio starts up, so the device is closed first. With an
    // unknown driver name, the next attempt to open it fails.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ::testing::internal::CaptureStderr();
    // Declared outside the block, so the registry is gone before the juggler it uses.
    platform::Juggler juggler;
    {
        cSoundManager m(juggler);
        m.loadSfx(cSoundManager::EFFECTS);
        m.loadMusic(cSoundManager::MUSIC);
        for (int i = 0; i < 10; ++i) {
            platform::runFrame();
            // Each pass brings 0.2 s, more than the 0.1 s gap, so loading is attempted again and
            // again without a device.
            m.update(0.2);
        }
        m.playSfx("match");
        m.playMusic("menu_music_1");
        m.fadeAllMusicOut(3);
        // Takes the 3 s fade past its end, so its completion also runs for a track that has no
        // channel.
        juggler.advanceTime(4);
        m.stopAllSfx();
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Audio::activePlays(), 0);
    // Closed again before the driver name changes, so that later tests in the same process open
    // the audio afresh with SDL's dummy driver, which needs no hardware.
    Audio::close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::resetServices();
}

} // namespace
