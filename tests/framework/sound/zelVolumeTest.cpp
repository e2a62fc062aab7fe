// The player's volumes: defaults on a first run, kept across a restart, and a stored file can never
// silence the game or push a volume out of range.
#include "framework/sound/zelVolume.h"
#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using platform::LocalStore;

// Moves the static volumes of zelVolume through a LocalStore kept in a temporary directory. Each
// test puts values into the statics or straight into the "volume" store, then runs load(), mostly
// by way of restart(), and compares the statics. Statics and open stores outlive a single test, so
// SetUp() and TearDown() put them back.
class zelVolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
        zelVolume::sfxVolume = 0.9;
        zelVolume::musicVolume = 0.35;
        zelVolume::volumeMult = 1;
    }
    void TearDown() override { LocalStore::closeAll(); }

    // The program ends normally and starts again with fresh statics.
    static void restart() {
        // save() only leaves the store dirty, so the flush must come before closeAll(). The
        // statics go back to the defaults before load(), so a saved value seen afterwards can only
        // have come from the store.
        LocalStore::flushAll();
        LocalStore::closeAll();
        zelVolume::sfxVolume = 0.9;
        zelVolume::musicVolume = 0.35;
        zelVolume::volumeMult = 1;
        zelVolume::load();
    }

    test_support::TempDir dir;
};

TEST_F(zelVolumeTest, AFirstRunKeepsTheDefaults) {
    zelVolume::load();
    EXPECT_EQ(zelVolume::sfxVolume, 0.9);
    EXPECT_EQ(zelVolume::musicVolume, 0.35);
    EXPECT_EQ(zelVolume::volumeMult, 1);
}

TEST_F(zelVolumeTest, SavedVolumesSurviveARestart) {
    zelVolume::sfxVolume = 0.2;
    zelVolume::musicVolume = 0.7;
    zelVolume::save();
    EXPECT_TRUE(LocalStore::open("volume")->dirty()) << "written without flush";
    restart();
    EXPECT_EQ(zelVolume::sfxVolume, 0.2);
    EXPECT_EQ(zelVolume::musicVolume, 0.7);
}

TEST_F(zelVolumeTest, ASaveDuringASystemPauseDoesNotSilenceTheNextStart) {
    zelVolume::volumeMult = 0;
    zelVolume::save();
    restart();
    EXPECT_EQ(zelVolume::volumeMult, 1);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(LocalStore::open("volume")->number("volumeMult", -1), 0) << "the key is still written";
}

// One stored file and the two volumes expected after loading it. The multiplier has no field
// because it must be 1 in each case.
struct Stored {
    const char* what;
    LocalStore::Value file;
    double sfx;
    double music;
};

class StoredVolumes : public zelVolumeTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredVolumes, AreHeldInRange) {
    auto store = LocalStore::open("volume");
    for (auto& [k, v] : GetParam().file.items()) {
        store->set(k, v);
    }
    store->flush();
    restart();
    EXPECT_EQ(zelVolume::sfxVolume, GetParam().sfx);
    EXPECT_EQ(zelVolume::musicVolume, GetParam().music);
    EXPECT_EQ(zelVolume::volumeMult, 1);
}

// Numbers are clamped to 0..1, so 1.7 gives 1 and -0.2 gives 0. A text or null value leaves its
// own volume at the default while the other key is still read. Without sfxVolume the file's music
// is ignored too: 0.1 is stored, yet 0.35 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredVolumes,
    ::testing::Values(
        Stored{"too_loud_and_negative", {{"sfxVolume", 1.7}, {"musicVolume", -0.2}, {"volumeMult", 0}}, 1, 0},
        Stored{"in_range", {{"sfxVolume", 0.5}, {"musicVolume", 0.25}, {"volumeMult", 1}}, 0.5, 0.25},
        Stored{"text_in_a_key", {{"sfxVolume", "loud"}, {"musicVolume", 0.5}}, 0.9, 0.5},
        Stored{"null_music", {{"sfxVolume", 0.0}, {"musicVolume", nullptr}}, 0, 0.35},
        Stored{"no_sfx_key_keeps_the_defaults", {{"musicVolume", 0.1}}, 0.9, 0.35},
        Stored{"huge", {{"sfxVolume", 1e308}, {"musicVolume", -1e308}}, 1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
