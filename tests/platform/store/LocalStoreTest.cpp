// Named local stores: values survive a restart, names never escape the data folder, and a bad file never
// costs the player what was saved.
#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using platform::LocalStore;
namespace fs = std::filesystem;

// The open stores and the data folder are shared by the whole process, so each test closes what is
// open and points LocalStore at a folder of its own.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
    }
    void TearDown() override { LocalStore::closeAll(); }

    // A fresh run of the game: nothing in memory, everything read from disk again.
    static std::shared_ptr<LocalStore> reopen(const std::string& name) {
        // closeAll does not save. A value set but not flushed is lost here, just as when the game
        // is killed, so tests that expect a value back must flush first.
        LocalStore::closeAll();
        return LocalStore::open(name);
    }
    static void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A bad store file is moved to a name containing ".bad-". The directory is listed in no fixed
    // order, so callers use the count, or the first entry once they know it is the only one.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            if (e.path().filename().string().find(".bad-") != std::string::npos) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    // The folder outlives TearDown, because members are destroyed after it. The stores are
    // therefore closed while their folder still exists.
    test_support::TempDir dir;
};

TEST_F(LocalStoreTest, ValuesOfEveryKindSurviveARestart) {
    auto s = LocalStore::open("orvandelle_mon");
    s->set("coins", 100);
    s->set("ratio", 0.35);
    s->set("name", "Tarnwell \xC3\xA9");
    s->set("owned", true);
    s->set("list", LocalStore::Value::array({1, "two", false}));
    s->set("map", LocalStore::Value{{"a", 1}, {"b", LocalStore::Value::array({0.5})}});
    ASSERT_TRUE(s->flush());
    // A copy, so it can be compared after reopen has closed the store it came from.
    LocalStore::Value saved = s->data();

    auto again = reopen("orvandelle_mon");
    EXPECT_EQ(again->data(), saved);
    EXPECT_EQ(again->number("coins"), 100);
    EXPECT_EQ(again->number("ratio"), 0.35);
    EXPECT_EQ(again->text("name"), "Tarnwell \xC3\xA9");
    EXPECT_TRUE(again->flag("owned"));
    EXPECT_TRUE(again->get("missing").is_null());
}

// The two pointers are compared, not the contents: both callers hold one object, so a value set
// through one is seen through the other without a flush.
TEST_F(LocalStoreTest, OpeningTwiceGivesTheSameStore) {
    auto a = LocalStore::open("toggles");
    auto b = LocalStore::open("toggles");
    EXPECT_EQ(a, b);
    a->set("k", 1);
    EXPECT_EQ(b->number("k"), 1);
}

TEST_F(LocalStoreTest, WritesWithoutFlushReachTheDiskAtFlushAllOnly) {
    auto s = LocalStore::open("stats");
    s->set("played", 3);
    EXPECT_TRUE(s->dirty());
    EXPECT_FALSE(fs::exists(s->filePath()));
    // Reopening throws away the unflushed 3, so the 4 found later can only come from flushAll.
    EXPECT_FALSE(reopen("stats")->has("played")) << "a killed run loses only unflushed values";

    // No handle is kept past the end of these statements, yet flushAll still writes both values.
    // An open store stays alive without its callers.
    LocalStore::open("stats")->set("played", 4);
    LocalStore::open("volume")->set("sfxVolume", 0.5);
    { auto clean = LocalStore::open("untouched"); }
    ASSERT_TRUE(LocalStore::flushAll());
    EXPECT_EQ(reopen("stats")->number("played"), 4);
    EXPECT_EQ(reopen("volume")->number("sfxVolume"), 0.5);
    EXPECT_FALSE(fs::exists(LocalStore::open("untouched")->filePath())) << "a store never changed is not written";
}

TEST_F(LocalStoreTest, RemoveAndClearAreSaved) {
    auto s = LocalStore::open("im_event_data");
    s->set("a", 1);
    s->set("b", 2);
    s->flush();
    s->remove("a");
    s->flush();
    // The reopened store shows that the removal itself was written: the first flush had put both a
    // and b on disk.
    EXPECT_EQ(reopen("im_event_data")->keys(), std::vector<std::string>{"b"});
    auto t = LocalStore::open("im_event_data");
    t->clear();
    t->flush();
    EXPECT_TRUE(reopen("im_event_data")->keys().empty());
}

// Typed reads convert nothing: 1 is not a flag and 7 is not a text, so each gives the fallback.
// The file is still a valid object, so the store keeps it and reads "ok" as usual.
TEST_F(LocalStoreTest, TypedReadsAnswerTheFallbackForAKeyOfTheWrongType) {
    writeFile(dir.path() / "orvandelle_mon.json", R"({"coins":"lots","owned":1,"name":7,"ok":12})");
    auto s = LocalStore::open("orvandelle_mon");
    EXPECT_EQ(s->number("coins", 100), 100);
    EXPECT_EQ(s->flag("owned", false), false);
    EXPECT_EQ(s->text("name", "Tarnwell"), "Tarnwell");
    EXPECT_EQ(s->number("ok"), 12);
    EXPECT_TRUE(asideFiles().empty()) << "a good map with one odd value is not a bad file";
}

TEST_F(LocalStoreTest, StoreNamesBecomeSafeFilesInsideTheDataFolder) {
    // Several names are here as pairs that a simple scheme would merge. If a slash became %2F and
    // the percent sign were left alone, "percent/" and "percent%2F" would share a file; if long
    // names were just cut, so would the two that begin with 300 x. The name with a zero byte is
    // given its length, since a plain literal would end at that byte.
    const std::vector<std::string> names = {"TarnwellGames_HS/Classic",
                                            "TarnwellGames_HS/",
                                            "..",
                                            ".",
                                            ".hidden",
                                            "",
                                            "a/../../etc/passwd",
                                            "/abs/path",
                                            "back\\slash",
                                            "with space",
                                            "percent%2F",
                                            "percent/",
                                            std::string("nul\0byte", 8),
                                            "\xFF\xFE",
                                            std::string(300, 'x'),
                                            std::string(300, 'x') + "y",
                                            std::string(100, '/'),
                                            "LocalScores_classic"};
    std::set<std::string> files;
    for (const std::string& n : names) {
        std::string f = LocalStore::fileNameFor(n);
        SCOPED_TRACE("name: " + n);
        EXPECT_FALSE(f.empty());
        EXPECT_EQ(f.find('/'), std::string::npos);
        // This covers "." and ".." as well as hidden files.
        EXPECT_NE(f.front(), '.');
        // Common file systems allow 255 bytes for a name, and ".json" and further endings such as
        // ".bak" are still added to this one.
        EXPECT_LE(f.size(), 200u);
        EXPECT_TRUE(files.insert(f).second) << "two names share the file " << f;

        auto s = LocalStore::open(n);
        s->set("v", n.size());
        ASSERT_TRUE(s->flush());
        // Both sides are made canonical so that symbolic links in the path to the temporary folder
        // cannot make equal folders look different.
        EXPECT_EQ(fs::canonical(s->filePath()).parent_path(), fs::canonical(dir.path()));
        EXPECT_EQ(reopen(n)->number("v"), static_cast<double>(n.size()));
    }
    EXPECT_EQ(LocalStore::fileNameFor("TarnwellGames_HSName"), "TarnwellGames_HSName");
    // The walk is recursive, so a slash that got through into a file name would show up here as a
    // folder.
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        EXPECT_TRUE(e.is_regular_file()) << "a store made a folder: " << e.path();
    }
}

struct BadFile {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* what;
    std::string bytes;
};

class BadStoreFile : public LocalStoreTest, public ::testing::WithParamInterface<BadFile> {};

// Garbage, a file of the wrong shape, or a file cut short: the game starts, the store reads its last good
// copy (or empty when there is none), and the bad bytes stay on disk beside it.
TEST_P(BadStoreFile, IsKeptAsideAndTheLastGoodCopyIsRead) {
    // Both passes run within one test and share its folder, so the folder is emptied by hand each
    // time. A backup left by an earlier pass would otherwise change what the store falls back on.
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a last good copy" : "first file ever");
        LocalStore::closeAll();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        auto s = LocalStore::open("orvandelle_mon");
        s->set("coins", 250);
        ASSERT_TRUE(s->flush());
        // The first flush has no earlier file to keep, so a last good copy exists only after a
        // second one. With it the store falls back to 250, not to the newer 300, whose bytes are
        // overwritten below.
        if (withBackup) {
            s->set("coins", 300);
            ASSERT_TRUE(s->flush()); // the copy with 250 is now the backup
        }
        fs::path file = s->filePath();
        writeFile(file, GetParam().bytes);

        ::testing::internal::CaptureStderr();
        auto after = reopen("orvandelle_mon");
        std::string log = ::testing::internal::GetCapturedStderr();

        if (withBackup) {
            EXPECT_EQ(after->data(), (LocalStore::Value{{"coins", 250}}));
        } else {
            EXPECT_TRUE(after->data().empty());
        }
        auto aside = asideFiles();
        // Stops the test here on any other count, because the next lines read the first entry.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), GetParam().bytes);
        EXPECT_NE(log.find(aside[0].filename().string()), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line tells it all: " << log;
        EXPECT_NE(log.find(withBackup ? "last good copy" : "reads as empty"), std::string::npos) << log;

        // Saving again writes a good file and keeps the bad one.
        after->set("coins", 400);
        ASSERT_TRUE(after->flush());
        // The new value is read back from the main file, and the count below shows that neither
        // the save nor this reopening set a second file aside.
        EXPECT_EQ(reopen("orvandelle_mon")->number("coins"), 400);
        EXPECT_EQ(asideFiles().size(), 1u);
        if (withBackup) {
            EXPECT_EQ(LocalStore::Value::parse(readFile(after->backupPath()))["coins"], 250)
                << "the good copy is not pushed out by the bad file";
        }
    }
}

// The cases fail in different ways. Some do not parse at all, such as the empty file and the ones
// cut short. The list, number, text and null are valid JSON but not an object, which a store must
// be. The two documents begin with a complete object, so the reader has to insist that nothing
// follows it.
INSTANTIATE_TEST_SUITE_P(Cases, BadStoreFile,
                         ::testing::Values(BadFile{"garbage", "\x01\x02 not json at all \xFF"}, BadFile{"empty", ""},
                                           BadFile{"cut_short", R"({"coins":250,"backs":[1,2)"},
                                           BadFile{"cut_in_a_text", R"({"name":"Tarnw)"}, BadFile{"list", "[1,2,3]"},
                                           BadFile{"number", "250"}, BadFile{"text", "\"coins\""},
                                           BadFile{"null", "null"},
                                           BadFile{"two_documents", R"({"coins":1}{"coins":2})"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LocalStoreTest, ABadBackupIsKeptAsideTooAndTheStoreReadsEmpty) {
    auto s = LocalStore::open("stats");
    s->set("n", 1);
    s->flush();
    s->set("n", 2);
    s->flush();
    // The main file is broken JSON and the backup is valid JSON of the wrong shape. Each is
    // rejected and moved aside, giving two files, and with nothing good left the store is empty.
    writeFile(s->filePath(), "{");
    writeFile(s->backupPath(), "[]");
    ::testing::internal::CaptureStderr();
    auto after = reopen("stats");
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(after->data().empty());
    EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(LocalStoreTest, EachFlushKeepsThePreviousFileAsTheBackup) {
    auto s = LocalStore::open("solitaire_scores");
    // After the third flush the file holds 3 and the backup 2; the 1 is gone, as only one earlier
    // version is kept.
    for (int i = 1; i <= 3; ++i) {
        s->set("best", i);
        ASSERT_TRUE(s->flush());
    }
    EXPECT_EQ(LocalStore::Value::parse(readFile(s->filePath()))["best"], 3);
    EXPECT_EQ(LocalStore::Value::parse(readFile(s->backupPath()))["best"], 2);
    // The += joins the ending straight onto the file name, giving solitaire_scores.json.tmp, where
    // /= would name an entry inside it.
    EXPECT_FALSE(fs::exists(fs::path(s->filePath()) += ".tmp"));
}

TEST_F(LocalStoreTest, AMissingFileWithABackupReadsTheBackup) {
    auto s = LocalStore::open("Purchases");
    s->set("p", 1);
    s->flush();
    s->set("p", 2);
    s->flush();
    // Only the backup is left, holding the values from before the last flush, so the read gives 1
    // and not 2.
    fs::remove(s->filePath());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(reopen("Purchases")->number("p"), 1);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(LocalStoreTest, AFlushTheDiskRefusesKeepsTheValuesForTheNextTry) {
    // A regular file in the place of a parent folder makes creating the data folder fail for any
    // user. Removed permissions would not stop a test run as root.
    writeFile(dir.path() / "blocker", "a file where the folder should be");
    LocalStore::setDataDir(dir.path() / "blocker" / "data");
    auto s = LocalStore::open("orvandelle_mon");
    s->set("coins", 5);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s->flush());
    // The failed flush left the store dirty, so flushAll tries it again and reports the failure as
    // well.
    EXPECT_FALSE(LocalStore::flushAll());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot write"), std::string::npos);
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(s->number("coins"), 5);
}

TEST_F(LocalStoreTest, AFirstSaveMakesTheDataFolder) {
    // Neither "share" nor "zendral" exists yet, so the save has to create both levels.
    LocalStore::setDataDir(dir.path() / "share" / "zendral");
    auto s = LocalStore::open("orvandelle_mon");
    s->set("coins", 100);
    ASSERT_TRUE(s->flush());
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "share" / "zendral" / "orvandelle_mon.json"));
}

TEST_F(LocalStoreTest, StoresOpenedBeforeAFolderChangeKeepTheirFolder) {
    auto s = LocalStore::open("a");
    test_support::TempDir other;
    // The store takes its path when it is opened. The change of folder applies to "b", opened
    // afterwards, while "a" is still saved in the first folder.
    LocalStore::setDataDir(other.path());
    EXPECT_EQ(LocalStore::dataDir(), other.path());
    s->set("k", 1);
    s->flush();
    EXPECT_TRUE(fs::exists(dir.path() / "a.json"));
    EXPECT_EQ(LocalStore::open("b")->filePath(), other.path() / "b.json");
}

TEST_F(LocalStoreTest, TheDefaultFolderFollowsXdgDataHome) {
    // An empty path goes back to the default folder, which is worked out from the environment each
    // time it is asked for: the second answer changes without another setDataDir. XDG_DATA_HOME is
    // used when set, otherwise .local/share under HOME.
    LocalStore::setDataDir({});
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(LocalStore::dataDir(), fs::path("/somewhere/data/zendral"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(LocalStore::dataDir(), fs::path("/home/player/.local/share/zendral"));
}

} // namespace
