// Sound playback: plays that overlap, volumes that change while playing, end notices that reach the game
// thread, handles that never reach someone else's sound, and silence without a device.
#include "platform/audio/Audio.h"
#include "platform/runtime/Services.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using platform::Audio;
using platform::Channel;
using platform::Sound;

// Each test gets newly reset services, a newly opened device and two loaded sounds, so channels
// and handles do not carry over from one test to the next.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        // The first argument gives the four effect channels that the test of busy channels relies
        // on. A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without a
        // device.
        ASSERT_TRUE(Audio::open(4, 2)) << "the dummy driver always opens";
        click = Audio::loadEmbedded("sfx/mouse_click.ogg");
        track = Audio::loadEmbedded("sfx/menu_music_1.ogg"); // long enough never to end during a test
        ASSERT_TRUE(click.valid());
        ASSERT_TRUE(track.valid());
    }
    void TearDown() override {
        Audio::close();
        platform::resetServices();
    }
    Sound click;
    Sound track;
};

TEST_F(AudioTest, EmbeddedSoundsDecodeOnceAndUnknownNamesAreInvalid) {
    // An equal id shows that the second load returned the sound already decoded by SetUp.
    EXPECT_EQ(Audio::loadEmbedded("sfx/mouse_click.ogg").id, click.id);
    // At 44.1 samples a millisecond the lead-in adds about 5.8 ms, so the length must lie within 2
    // ms of 35.8.
    EXPECT_NEAR(Audio::lengthMs(click), 30 + 256 / 44.1, 2); // the click, after its 256 samples of lead-in
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Audio::loadEmbedded("sfx/no_such_sound.ogg").valid());
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(Audio::load(junk).valid());
    ::testing::internal::GetCapturedStderr();
}

// A long sound decodes on a worker thread and is handed over on the frame loop; unloading it stops its plays
// and frees it, and the handle (and every copy) reaches nothing any more, not even after a new open.
TEST_F(AudioTest, ASoundDecodedOnAWorkerArrivesOnTheFrameLoopAndUnloadingFreesIt) {
    // The fixture has already loaded sounds, so the counts below are taken relative to this one.
    const int before = Audio::loadedSounds();
    Sound loaded;
    bool heard = false;
    // The token has to outlive the wait below: once the owner is gone the callback is dropped, as
    // the next test shows.
    platform::OwnerToken owner = platform::makeOwnerToken();
    Audio::loadEmbeddedAsync(
        "sfx/game_music_1.ogg", [&](Sound s) { loaded = s, heard = true; }, owner);
    EXPECT_FALSE(heard) << "never inside the call";
    // The decode takes an unknown time, so frames are run until the callback comes, with a limit
    // of 10000 rounds of at least 1 ms each.
    for (int i = 0; i < 10000 && !heard; ++i) {
        platform::runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(loaded.valid());
    EXPECT_NEAR(Audio::lengthMs(loaded), Audio::lengthMs(Audio::loadEmbedded("sfx/game_music_1.ogg")), 1);
    // Two more, because the comparison above loaded the same file again by the direct call, and
    // that copy is separate from the one decoded on the worker. Unloading the worker's copy leaves
    // the other, hence before + 1 further down.
    EXPECT_EQ(Audio::loadedSounds(), before + 2);
    Channel a = Audio::play(loaded, 1, 0, Audio::Group::Music);
    Channel b = Audio::play(loaded, 1);
    Audio::unload(loaded);
    EXPECT_FALSE(Audio::playing(a));
    EXPECT_FALSE(Audio::playing(b));
    EXPECT_FALSE(Audio::play(loaded, 1).valid());
    EXPECT_EQ(Audio::lengthMs(loaded), 0);
    EXPECT_EQ(Audio::loadedSounds(), before + 1);
    platform::runFrame();
    Audio::close();
    ASSERT_TRUE(Audio::open(4, 2));
    EXPECT_FALSE(Audio::play(click, 1).valid()) << "a handle from before the close";
}

TEST_F(AudioTest, ADecodeWhoseOwnerIsGoneIsFreedUnheardAndAMissingFileIsHeardAsInvalid) {
    const int before = Audio::loadedSounds();
    bool heard = false;
    {
        // The token dies at the end of this block, before any frame has run, so the result has no
        // one to go to.
        platform::OwnerToken owner = platform::makeOwnerToken();
        Audio::loadEmbeddedAsync(
            "sfx/menu_music_1.ogg", [&](Sound) { heard = true; }, owner);
    }
    Sound missing{0};
    bool missingHeard = false;
    ::testing::internal::CaptureStderr();
    // An empty token does not count as an owner that is gone: this callback is still heard, with
    // an invalid sound.
    Audio::loadEmbeddedAsync("sfx/no_such_track.ogg", [&](Sound s) { missing = s, missingHeard = true; }, {});
    ::testing::internal::GetCapturedStderr();
    // The loop does not stop at the first notice, because it must also give the abandoned decode
    // time to finish and be freed before the sounds are counted.
    for (int i = 0; i < 500; ++i) {
        platform::runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(heard);
    EXPECT_TRUE(missingHeard);
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(Audio::loadedSounds(), before);
}

TEST_F(AudioTest, PlaysOfOneSoundOverlapAndKeepTheirOwnVolume) {
    Channel a = Audio::play(track, 0.5);
    Channel b = Audio::play(track, 0.25);
    ASSERT_TRUE(a.valid() && b.valid());
    // Two plays of one sound need separate channels, or the volume and stop calls below would
    // affect both.
    EXPECT_NE(a.index, b.index);
    EXPECT_TRUE(Audio::playing(a));
    EXPECT_TRUE(Audio::playing(b));
    Audio::setVolume(a, 0.8);
    EXPECT_DOUBLE_EQ(Audio::volume(a), 0.8);
    EXPECT_DOUBLE_EQ(Audio::volume(b), 0.25);
    Audio::stop(a);
    EXPECT_FALSE(Audio::playing(a));
    EXPECT_TRUE(Audio::playing(b)) << "stopping one play leaves the other";
}

TEST_F(AudioTest, TheEndNoticeComesOnTheFrameLoopAndNeverForAStop) {
    int ended = 0;
    int stoppedEnded = 0;
    Channel a = Audio::play(track, 1, 1, Audio::Group::Effects, [&] { ++ended; });
    Channel b = Audio::play(track, 1, 1, Audio::Group::Effects, [&] { ++stoppedEnded; });
    // This marks the play as ended without waiting for the long track; the notice itself is left
    // to the next runFrame.
    Audio::endForTests(a);
    Audio::stop(b);
    EXPECT_EQ(ended, 0) << "nothing runs outside the frame loop";
    EXPECT_TRUE(Audio::playing(a)) << "still playing until the frame loop has heard of the end";
    platform::runFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Audio::playing(a));
    // A second frame shows that the notice is delivered once and not repeated.
    platform::runFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stoppedEnded, 0);
}

TEST_F(AudioTest, ARealEndIsHeardWithinAFewFrames) {
    bool ended = false;
    Audio::play(click, 1, 1, Audio::Group::Effects, [&] { ended = true; });
    // The click lasts about 36 ms, so five seconds only bounds a failing run. The steady clock
    // keeps the limit unaffected by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        platform::runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(ended);
}

TEST_F(AudioTest, AStaleHandleNeverReachesTheNextPlayOnItsChannel) {
    Channel old = Audio::play(track, 1);
    Audio::stop(old);
    Channel next = Audio::play(track, 0.3);
    // Without reuse of the index the checks below would prove nothing. Since both handles name the
    // same channel, the index alone cannot tell the plays apart.
    ASSERT_EQ(next.index, old.index) << "the freed channel is reused";
    Audio::stop(old);
    // If the stale handle got through, the volume of the new play would rise from 0.3 to 1.
    Audio::setVolume(old, 1);
    EXPECT_TRUE(Audio::playing(next));
    EXPECT_DOUBLE_EQ(Audio::volume(next), 0.3);
    EXPECT_FALSE(Audio::playing(old));
}

TEST_F(AudioTest, WhenEveryEffectChannelIsBusyTheOldestGivesWayAndMusicIsNeverTaken) {
    Channel music = Audio::play(track, 1, 0, Audio::Group::Music);
    // One more play than there are effect channels, so the fifth has to take the place of
    // effects[0].
    Channel effects[5];
    for (Channel& c : effects) {
        c = Audio::play(track, 1);
    }
    EXPECT_FALSE(Audio::playing(effects[0])) << "four effect channels: the first play gave way";
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(Audio::playing(effects[i]));
    }
    EXPECT_TRUE(Audio::playing(music));
    // Four effects and the one music play.
    EXPECT_EQ(Audio::activePlays(), 5);
    Audio::stopAll();
    EXPECT_EQ(Audio::activePlays(), 0);
}

TEST_F(AudioTest, AnEndNoticeMayStartTheNextPlay) {
    Channel next;
    Channel first =
        Audio::play(track, 1, 1, Audio::Group::Music, [&] { next = Audio::play(track, 1, 1, Audio::Group::Music); });
    Audio::endForTests(first);
    platform::runFrame();
    EXPECT_TRUE(Audio::playing(next));
    EXPECT_FALSE(Audio::playing(first));
}

TEST(AudioWithoutDevice, EveryCallIsASilentNoOp) {
    Audio::close();
    // SDL reads the driver name when audio is opened, so the old device is closed and the variable
    // set before the call to open.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Audio::open());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("silently"), std::string::npos);
    EXPECT_FALSE(Audio::available());
    Sound s = Audio::loadEmbedded("sfx/mouse_click.ogg");
    EXPECT_FALSE(s.valid());
    Channel c = Audio::play(s, 1);
    EXPECT_FALSE(c.valid());
    // These calls have no result to check; getting past them with an invalid handle and no device
    // is the test.
    Audio::setVolume(c, 1);
    Audio::stop(c);
    Audio::stopAll();
    Audio::pollEnds();
    EXPECT_FALSE(Audio::playing(c));
    EXPECT_EQ(Audio::lengthMs(s), 0);
    Audio::close();
    // The environment belongs to the whole process, so the dummy driver is put back for the tests
    // that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace

namespace {

// Through SDL's disk driver the mixed output lands in a file: the effect is really heard, not only counted.
TEST(AudioMix, APlayedEffectReachesTheOutput) {
    platform::Audio::close();
    test_support::TempDir dir;
    std::string out = dir.str() + "/mix.raw";
    // The disk driver writes to the file named by SDL_DISKAUDIOFILE; both variables must be in
    // place before open.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ASSERT_TRUE(platform::Audio::open());
    platform::Sound s = platform::Audio::loadEmbedded("sfx/match.ogg");
    platform::Audio::play(s, 1);
    // Mixing runs apart from this thread, so the test waits for some output to be written.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The device is closed before the file is read, so that nothing is still writing to it.
    platform::Audio::close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Joins two bytes, low byte first, into a signed 16-bit sample. The low byte goes through
        // unsigned char so that its sign does not spill into the high one: 0x18 and 0xFC give
        // -1000.
        int v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | bytes[i + 1] << 8);
        // The sample is held as an int, so even -32768 has an absolute value that fits.
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(bytes.size(), 10000u);
    EXPECT_GT(peak, 10000) << "the match chime is in the mix";
}

} // namespace
