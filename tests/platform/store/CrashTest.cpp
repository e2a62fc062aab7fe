// A flushed write is all or nothing: a process killed at any moment leaves every store file readable,
// holding either the values before the write or after it, and never loses a write that had returned.
#include "platform/store/LocalStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

using platform::LocalStore;
namespace fs = std::filesystem;

// Every key of one write carries the same counter, so a file mixed from two writes shows at once.
LocalStore::Value contentFor(std::int64_t n) {
    LocalStore::Value v = LocalStore::Value::object();
    v["n"] = n;
    v["payload"] = std::string(6000, static_cast<char>('a' + n % 26)) + std::to_string(n);
    v["list"] = LocalStore::Value::array();
    for (int i = 0; i < 200; ++i) {
        v["list"].push_back(n);
    }
    return v;
}

// The counter a file holds, or -1 (with a failure) when the file is not one complete write.
std::int64_t checkFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    LocalStore::Value v = LocalStore::Value::parse(ss.str(), nullptr, false);
    EXPECT_TRUE(v.is_object()) << p << " does not parse";
    if (!v.is_object() || !v.contains("n")) {
        return -1;
    }
    std::int64_t n = v["n"].get<std::int64_t>();
    EXPECT_EQ(v, contentFor(n)) << p << " mixes two writes";
    return n;
}

[[noreturn]] void writeForever(const fs::path& dir, int ackFd) {
    LocalStore::closeAll();
    LocalStore::setDataDir(dir);
    auto s = LocalStore::open("orvandelle_mon");
    std::int64_t n = s->has("n") ? s->get("n").get<std::int64_t>() + 1 : 1;
    std::int64_t ready = 0; // the kill's clock starts once the writer is going, not while it forks
    if (write(ackFd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) {
        _exit(4);
    }
    for (;; ++n) {
        LocalStore::Value content = contentFor(n);
        for (auto& [key, value] : content.items()) {
            s->set(key, value);
        }
        if (!s->flush()) {
            _exit(3);
        }
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            _exit(4);
        }
    }
}

TEST(StoreCrash, KilledInTheMiddleOfFlushedWritesEveryFileHoldsOldOrNewContent) {
    test_support::TempDir dir;
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    std::int64_t acked = 0;
    const int rounds = 100;
    int killedMidWay = 0;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(dir.path(), fds[1]);
        }
        close(fds[1]);
        std::int64_t n = -1;
        ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        ASSERT_EQ(n, 0);
        // Every fourth round lets one write return first, so the writer makes progress however slow the
        // disk is under load; the others may be killed before their first write ends.
        if (round % 4 == 0) {
            ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            acked = n;
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            acked = n;
        }
        close(fds[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        fs::path file = dir.path() / "orvandelle_mon.json";
        if (!fs::exists(file)) {
            ASSERT_EQ(acked, 0) << "a write that returned is gone";
            continue;
        }
        std::int64_t onDisk = checkFile(file);
        // The newest write may have reached the disk just before its return was reported.
        EXPECT_TRUE(onDisk == acked || onDisk == acked + 1) << onDisk << " on disk, " << acked << " returned";
        fs::path backup = dir.path() / "orvandelle_mon.json.bak";
        if (fs::exists(backup)) {
            EXPECT_LE(checkFile(backup), onDisk); // equal when killed between the two renames
        }
        if (onDisk != acked) {
            ++killedMidWay;
        }
        LocalStore::closeAll();
        LocalStore::setDataDir(dir.path());
        EXPECT_EQ(LocalStore::open("orvandelle_mon")->get("n"), onDisk);
        acked = onDisk;
        if (HasFailure()) {
            break;
        }
    }
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
    }
    EXPECT_GE(acked, rounds / 4) << "the writer hardly ran; the kills proved little";
    RecordProperty("killed_between_rename_and_return", killedMidWay);
    LocalStore::closeAll();
}

} // namespace
