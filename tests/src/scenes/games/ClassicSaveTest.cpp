// The saved Classic game: written whole at a start and a won level, only its level cleared at a loss.
#include "src/scenes/games/cClassicSave.h"

#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::LocalStore;

// Checks what cClassicSave leaves in its store, with each test working in its own temporary
// folder. Stores are closed before the folder is set, so none from an earlier test stays in use,
// and again before the folder goes. Values are read back through reread(), which reopens the store
// first.
struct ClassicSave : ::testing::Test {
    test_support::TempDir dir;
    void SetUp() override {
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
    }
    void TearDown() override { LocalStore::closeAll(); }
    // The store as the next start would read it from disk.
    static std::shared_ptr<LocalStore> reread() {
        LocalStore::closeAll();
        return LocalStore::open(cClassicSave::STORE);
    }
};

TEST_F(ClassicSave, ALevelWonIsOnDiskAtOnceAndALossClearsOnlyTheLevel) {
    cClassicSave::saveLevel(1, 0, {}, 0, true);
    cClassicSave::saveLevel(4, 12500, {1, 3, 2000, 4, 2, 300}, 2, true);
    auto store = reread();
    EXPECT_EQ(store->get("currentLevel"), 4);
    EXPECT_EQ(store->get("currentScore"), 12500.0);
    EXPECT_EQ(store->get("bonusArray"), (LocalStore::Value{1, 3, 2000, 4, 2, 300}));
    EXPECT_EQ(store->get("jokers"), 2);
    EXPECT_EQ(store->get("timed"), true);

    cClassicSave::clearSaveGame();
    store = reread();
    EXPECT_EQ(store->get("currentLevel"), 0);
    EXPECT_EQ(store->get("currentScore"), 12500.0);
    EXPECT_EQ(store->get("jokers"), 2);
    EXPECT_EQ(store->get("timed"), true);
}

TEST_F(ClassicSave, AGarbledSaveIsSetAsideAndWrittenAfresh) {
    const auto file = dir.path() / LocalStore::fileNameFor(cClassicSave::STORE);
    // Three kinds of damage: text that is not JSON, JSON whose root is an array, and an object
    // whose level is a string.
    for (const char* garbage : {"\x01\xff{{not json", "[1,2,3]", "{\"currentLevel\": \"lots\"}"}) {
        SCOPED_TRACE(garbage);
        // The pass before left the store open; it must be closed so that the next open reads the
        // garbage.
        LocalStore::closeAll();
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the save code runs.
        std::ofstream(file.string() + ".json", std::ios::binary | std::ios::trunc) << garbage;
        cClassicSave::clearSaveGame();
        cClassicSave::saveLevel(2, 300, {2, 60, 1000}, 1, false);
        const auto store = reread();
        EXPECT_EQ(store->get("currentLevel"), 2);
        EXPECT_EQ(store->get("timed"), false);
    }
}

} // namespace
