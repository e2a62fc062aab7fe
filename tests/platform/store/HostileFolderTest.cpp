// Stores in a data folder that works against them: files nested too deep, too large, unreadable or of the
// wrong kind, links planted at the names a save writes, folders in the way, and a second writer. The game
// starts, reads the last good copy, keeps the player's bytes, saves, and every line names the path at fault.
#include "platform/store/LocalStore.h"
#include "tests/support/FileAccess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

using platform::LocalStore;
using test_support::filesNamed;
using test_support::readFile;
using test_support::writeFile;
namespace fs = std::filesystem;

class HostileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
    }
    void TearDown() override { LocalStore::closeAll(); }

    fs::path file() const { return dir.path() / "testcard.json"; }
    fs::path backup() const { return dir.path() / "testcard.json.bak"; }

    // An empty folder and a store saved twice in it (each case of a table starts from one).
    void startOverSavedTwice() {
        LocalStore::closeAll();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        saveTwice();
    }

    // A store saved twice: the file holds {"n": 2} and its last good copy {"n": 1}.
    void saveTwice() {
        auto s = LocalStore::open("testcard");
        s->set("n", 1);
        ASSERT_TRUE(s->flush());
        s->set("n", 2);
        ASSERT_TRUE(s->flush());
        LocalStore::closeAll();
    }

    // A fresh run's first open of the store, with what it wrote to standard error.
    std::shared_ptr<LocalStore> reopen(std::string& log) {
        LocalStore::closeAll();
        ::testing::internal::CaptureStderr();
        auto s = LocalStore::open("testcard");
        log = ::testing::internal::GetCapturedStderr();
        return s;
    }

    bool flushLogged(LocalStore& s, std::string& log) {
        ::testing::internal::CaptureStderr();
        bool ok = s.flush();
        log = ::testing::internal::GetCapturedStderr();
        return ok;
    }

    test_support::TempDir dir;
};

std::string nested(int levels) {
    return "{\"checked\":true,\"d\":" + std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']') + "}";
}

// A store nested deeper than any the game writes would take the writer of the next save down with it.
TEST_F(HostileFolder, AFileNestedTooDeepIsABadFile) {
    struct Case {
        const char* what;
        std::string bytes;
        bool bad;
    };
    const Case cases[] = {
        {"100000 levels", nested(100000), true},
        {"one level past the bound", nested(LocalStore::kMaxDepth), true},
        {"at the bound", nested(LocalStore::kMaxDepth - 1), false},
        {"brackets inside a text", "{\"t\":\"" + std::string(5000, '[') + "\\\"[{\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOverSavedTwice();
        writeFile(file(), c.bytes);

        std::string log;
        auto s = reopen(log);
        if (c.bad) {
            EXPECT_EQ(s->number("n"), 1) << "the last good copy is read";
            ASSERT_EQ(filesNamed(dir.path(), ".bad-").size(), 1u);
            EXPECT_EQ(readFile(filesNamed(dir.path(), ".bad-")[0]), c.bytes);
            EXPECT_NE(log.find("deeper than " + std::to_string(LocalStore::kMaxDepth)), std::string::npos) << log;
            EXPECT_NE(log.find(file().string()), std::string::npos) << log;
        } else {
            EXPECT_TRUE(s->has("checked") || s->has("t"));
            EXPECT_TRUE(log.empty()) << log;
        }
        s->set("checked", false);
        ASSERT_TRUE(s->flush());
        std::string again;
        EXPECT_FALSE(reopen(again)->flag("checked", true));
    }
}

// A store file that is there but cannot be read is not a missing one: the newer file is set aside, never
// replaced by the older values of the last good copy.
TEST_F(HostileFolder, AFileThatCannotBeReadIsSetAsideNotWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
        bool needsPermissions;
    };
    const Case cases[] = {
        {"a link to itself",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_symlink(p.filename(), p);
         },
         "Too many levels of symbolic links", false},
        {"mode 000", [](const fs::path& p) { chmod(p.c_str(), 0); }, "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOverSavedTwice();
        const std::string newer = readFile(file());
        c.make(file());

        std::string log;
        std::shared_ptr<LocalStore> s;
        std::string saveLog;
        {
            test_support::PermissionsHold hold;
            if (c.needsPermissions && !hold.ok()) {
                GTEST_SKIP() << "file permissions cannot be made to hold for this process";
            }
            s = reopen(log);
            EXPECT_EQ(s->number("n"), 1) << "the last good copy is read";
            s->set("n", 3);
            EXPECT_TRUE(flushLogged(*s, saveLog)) << saveLog;
        }
        EXPECT_NE(log.find(file().string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(log.find("missing"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        auto aside = filesNamed(dir.path(), ".bad-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;
        if (!fs::is_symlink(aside[0])) {
            EXPECT_EQ(readFile(aside[0]), newer) << "the newer values are kept";
        }
        EXPECT_EQ(LocalStore::Value::parse(readFile(backup()))["n"], 1) << "the good copy is not pushed out";
        std::string again;
        EXPECT_EQ(reopen(again)->number("n"), 3);
    }
}

// What sits at a store's name is read only when it is a regular file of a sane size: a pipe would hang the
// start for ever and a device would fill the memory.
TEST_F(HostileFolder, OnlyARegularFileOfASaneSizeIsRead) {
    alarm(60); // a read that blocks ends the test rather than the whole run's patience
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason; // null: a good file
    };
    const fs::path elsewhere = dir.path() / "elsewhere.json";
    const Case cases[] = {
        {"a named pipe", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }, "named pipe"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "device"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
        {"a file past the bound",
         [](const fs::path& p) {
             writeFile(p, "{}");
             fs::resize_file(p, LocalStore::kMaxFileBytes + 1);
         },
         "larger than"},
        {"a link to a good file",
         [elsewhere](const fs::path& p) {
             writeFile(elsewhere, R"({"n":7})");
             fs::create_symlink(elsewhere, p);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOverSavedTwice();
        fs::remove(file());
        c.make(file());

        std::string log;
        auto s = reopen(log);
        if (c.reason == nullptr) {
            EXPECT_EQ(s->number("n"), 7);
            EXPECT_TRUE(log.empty()) << log;
            continue;
        }
        EXPECT_EQ(s->number("n"), 1) << "the last good copy is read";
        EXPECT_NE(log.find(file().string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(filesNamed(dir.path(), ".bad-").size(), 1u) << log;
        s->set("n", 3);
        std::string saveLog;
        EXPECT_TRUE(flushLogged(*s, saveLog)) << saveLog;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        std::string again;
        EXPECT_EQ(reopen(again)->number("n"), 3);
    }
    alarm(0);
}

// A link planted at a name a save writes is never followed: the save writes files of its own.
TEST_F(HostileFolder, ASaveNeverWritesThroughALinkAtItsTempNames) {
    saveTwice();
    const fs::path victim = dir.path() / "victim";
    writeFile(victim, "precious");
    // The old fixed names, and the next names of this very process (its id and counter).
    fs::create_symlink(victim, dir.path() / "testcard.json.tmp");
    fs::create_symlink(victim, dir.path() / "testcard.json.bak.tmp");
    for (int n = 1; n <= 40; ++n) {
        const std::string own = ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(n);
        fs::create_symlink(victim, dir.path() / ("testcard.json" + own));
        fs::create_symlink(victim, dir.path() / ("testcard.json.bak" + own));
    }
    std::string log;
    auto s = reopen(log);
    for (int n = 3; n <= 6; ++n) {
        s->set("n", n);
        std::string saveLog;
        ASSERT_TRUE(flushLogged(*s, saveLog)) << saveLog;
        EXPECT_TRUE(saveLog.empty()) << saveLog;
    }
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(LocalStore::Value::parse(readFile(file()))["n"], 6);
    EXPECT_EQ(LocalStore::Value::parse(readFile(backup()))["n"], 5);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(backup())));
}

// A folder at the backup's name or at the old temp name does not block the save, and the line names it.
TEST_F(HostileFolder, AFolderInTheWayOfTheBackupIsSkippedWithALine) {
    saveTwice();
    fs::remove(backup());
    fs::create_directory(backup());
    fs::create_directory(dir.path() / "testcard.json.tmp");
    std::string log;
    auto s = reopen(log);
    s->set("n", 3);
    std::string saveLog;
    EXPECT_TRUE(flushLogged(*s, saveLog)) << saveLog;
    EXPECT_NE(saveLog.find("folder " + backup().string()), std::string::npos) << saveLog;
    EXPECT_EQ(std::count(saveLog.begin(), saveLog.end(), '\n'), 1) << saveLog;
    EXPECT_TRUE(fs::is_directory(backup()));
    std::string again;
    EXPECT_EQ(reopen(again)->number("n"), 3);
    EXPECT_TRUE(filesNamed(dir.path(), ".tmp-").empty()) << "no temp file is left behind";
}

// A save the folder refuses names the path that was refused (here the temp file), not the store's file.
TEST_F(HostileFolder, ARefusedSaveNamesThePathThatFailed) {
    saveTwice();
    std::string log;
    auto s = reopen(log);
    s->set("n", 3);
    test_support::PermissionsHold hold;
    if (!hold.ok()) {
        GTEST_SKIP() << "file permissions cannot be made to hold for this process";
    }
    chmod(dir.path().c_str(), 0555);
    std::string saveLog;
    EXPECT_FALSE(flushLogged(*s, saveLog));
    chmod(dir.path().c_str(), 0755);
    EXPECT_NE(saveLog.find(file().string() + ".tmp-"), std::string::npos) << saveLog;
    EXPECT_NE(saveLog.find("Permission denied"), std::string::npos) << saveLog;
    EXPECT_TRUE(s->dirty());
    EXPECT_TRUE(s->flush());
}

// Two processes saving one store at once (two games on one folder, before the lock turns the second away)
// never share a temp name: every save succeeds and the file is always one whole save.
TEST_F(HostileFolder, TwoWritersOfOneStoreBothSucceed) {
    constexpr int kSaves = 150;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            LocalStore::closeAll();
            LocalStore::setDataDir(dir.path());
            auto s = LocalStore::open("testcard");
            for (int i = 0; i < kSaves; ++i) {
                s->set("writer", w);
                s->set("payload", std::string(4000, static_cast<char>('a' + w)));
                if (!s->flush()) {
                    _exit(3);
                }
            }
            _exit(0);
        }
    }
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    LocalStore::Value v = LocalStore::Value::parse(readFile(file()), nullptr, false);
    ASSERT_TRUE(v.is_object());
    const int w = v["writer"].get<int>();
    EXPECT_EQ(v["payload"], std::string(4000, static_cast<char>('a' + w)));
}

} // namespace
