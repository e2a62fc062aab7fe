// The framework's sound hooks and its own table: once per frame, the ring of delayed sounds, music that
// repeats or ends with its callback, linear fades, and the volume rule.
#include "framework/sound/zelSound.h"
#include "framework/sound/zelVolume.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"

#include <gtest/gtest.h>

namespace {

using platform::Audio;

// Gives each test an open audio device, known volume settings and four loaded sounds. The hooks
// test does without it, as it plays nothing.
class zelSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        ASSERT_TRUE(Audio::open());
        // The expected volumes below are worked out from these three values, so a change here
        // changes them too.
        zelVolume::sfxVolume = 0.9;
        zelVolume::musicVolume = 0.35;
        zelVolume::volumeMult = 1;
        // Blanks of every kind around names and volumes are dropped.
        zelSound::loadSfx({"match", " 0.5 ", "\t tick\n", "1\r\n", "menu_music_1", "0.8", "card_placed", "\t0.35"}, 2);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so the sounds are reset while the audio is still open.
        zelSound::reset();
        Audio::close();
        platform::resetServices();
    }
};

TEST(zelSoundHooks, EmptyHooksAreSilentAndSetHooksHearTheIdentifier) {
    zelSound::playClickSfx("btnPlay"); // nothing set: nothing happens
    zelSound::playRolloverSfx("btnPlay");
    std::vector<std::string> heard;
    zelSound::clickFunc = [&](const std::string& id) { heard.push_back("click " + id); };
    zelSound::rolloverFunc = [&](const std::string& id) { heard.push_back("over " + id); };
    zelSound::playClickSfx("btnPlay");
    zelSound::playRolloverSfx("close");
    EXPECT_EQ(heard, (std::vector<std::string>{"click btnPlay", "over close"}));
    // The hooks hold a reference to heard, which ends with this test, so they must not stay set.
    zelSound::reset();
}

// The list given to loadSfx holds pairs of name and volume, and its last argument is the factor.
// With a factor of 2, "match" gets 0.5 * 2 = 1, "tick" gets 1 * 2 = 2 held at 1, and "card_placed"
// gets 0.35 * 2 = 0.7.
TEST_F(zelSoundTest, DefaultVolumesAreScaledByTheFactorAndHeldAtOne) {
    ASSERT_NE(zelSound::getSound("tick"), nullptr);
    EXPECT_EQ(zelSound::getSoundDefaultVolume("match"), 1);
    EXPECT_EQ(zelSound::getSoundDefaultVolume("tick"), 1);
    EXPECT_EQ(zelSound::getSoundDefaultVolume("card_placed"), 0.7);
    EXPECT_EQ(zelSound::getSoundDefaultVolume("nothing"), 0);
    EXPECT_EQ(zelSound::getSound("nothing"), nullptr);
    zelSound::playSfx("nothing"); // an unknown name does nothing
}

TEST_F(zelSoundTest, ASoundPlaysAtMostOncePerFrame) {
    zelSound::playSfx("card_placed", 0.5);
    zelSound::playSfx("card_placed", 0.5);
    EXPECT_EQ(Audio::activePlays(), 1);
    zelSfx* s = zelSound::getSound("card_placed");
    // The volume asked for, the effects setting, the sound's default volume and the master factor
    // are multiplied: 0.315.
    EXPECT_DOUBLE_EQ(Audio::volume(s->channel()), 0.5 * 0.9 * 0.7 * 1);
    // update begins a new frame, which lets the same sound start again.
    zelSound::update(1.0 / 60);
    zelSound::playSfx("card_placed");
    EXPECT_EQ(Audio::activePlays(), 2) << "the next frame plays it again, over the first";
}

TEST_F(zelSoundTest, TheHundredAndFirstDelayedSoundOverwritesTheOldest) {
    zelSound::playDelayedSfx("match", 0.5);
    // With "match" already waiting, these fill the remaining slots and the last one takes the slot
    // of "match".
    for (int i = 0; i < zelSound::kDelayedSlots; ++i) {
        zelSound::playDelayedSfx("tick", 10);
    }
    // One second is past the 0.5 of "match" but short of the 10 of the ticks, so silence proves
    // that "match" was overwritten.
    zelSound::update(1);
    EXPECT_FALSE(zelSound::isPlaying("match"));
    zelSound::clearDelayedSfx();
    zelSound::playDelayedSfx("match", 0.5);
    // Two steps of 0.25 add up to exactly 0.5, and the sound starts in the step that reaches its
    // delay.
    zelSound::update(0.25);
    EXPECT_FALSE(zelSound::isPlaying("match"));
    zelSound::update(0.25);
    EXPECT_TRUE(zelSound::isPlaying("match"));
}

TEST_F(zelSoundTest, MusicRepeatsWithoutACallbackAndEndsOnceWithOne) {
    int ended = 0;
    zelSound::playMusic("menu_music_1", [&] { ++ended; });
    zelSfx* m = zelSound::getSound("menu_music_1");
    ASSERT_TRUE(m->bPlaying);
    // Music uses the music setting, 0.35, times the track's default volume: 0.8 * 2, held at 1.
    EXPECT_DOUBLE_EQ(Audio::volume(m->channel()), 0.35 * 1);
    // The end of the track is reported through the next platform frame, so the callback is checked
    // after runFrame.
    Audio::endForTests(m->channel());
    platform::runFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(m->bPlaying);

    zelSound::update(0);
    zelSound::playMusic("menu_music_1");
    // The channel is read before the stop so that it can still be queried afterwards.
    platform::Channel c = m->channel();
    zelSound::stopMusic("menu_music_1");
    EXPECT_FALSE(Audio::playing(c));
    EXPECT_EQ(ended, 1) << "a stop never calls the end callback";
}

TEST_F(zelSoundTest, FadesAreLinearAndAFadeOutStopsTheTrack) {
    zelSound::playMusic("menu_music_1");
    zelSfx* m = zelSound::getSound("menu_music_1");
    platform::Channel c = m->channel();
    // A fade in starts from silence at once, before any update.
    zelSound::fadeMusicIn("menu_music_1", 2);
    EXPECT_DOUBLE_EQ(Audio::volume(c), 0);
    // After 0.5 of 2 seconds a quarter of the way is done: 0.35 * 0.25 = 0.0875.
    zelSound::update(0.5);
    EXPECT_NEAR(Audio::volume(c), 0.35 * 0.25, 1e-9);
    zelSound::update(1.5);
    EXPECT_NEAR(Audio::volume(c), 0.35, 1e-9);
    zelSound::fadeAllMusicOut(1);
    zelSound::update(0.5);
    EXPECT_NEAR(Audio::volume(c), 0.35 * 0.5, 1e-9);
    // The second half completes the fade out, which also stops the channel and clears bPlaying, so
    // the track does not run on silently.
    zelSound::update(0.5);
    EXPECT_FALSE(Audio::playing(c));
    EXPECT_FALSE(m->bPlaying);
}

TEST_F(zelSoundTest, VolumesFollowTheSettingsAndTheMasterFactor) {
    zelSound::loopSfx("tick", 2147483647, 0.5);
    zelSfx* t = zelSound::getSound("tick");
    EXPECT_DOUBLE_EQ(Audio::volume(t->channel()), 0.5 * 0.9);
    zelVolume::volumeMult = 0;
    // The volume is set again after the factor changes, and the result is 0.5 * 0.9 * 0 = 0. The
    // sound goes on looping in silence, so the next volume can be heard on the same channel.
    zelSound::setVolume("tick", 0.5);
    EXPECT_DOUBLE_EQ(Audio::volume(t->channel()), 0);
    zelVolume::volumeMult = 1;
    zelSound::setVolume("tick", 3); // held at 1
    EXPECT_DOUBLE_EQ(Audio::volume(t->channel()), 0.9);
    zelSound::stopSfx("tick");
    EXPECT_FALSE(zelSound::isPlaying("tick"));
}

} // namespace
