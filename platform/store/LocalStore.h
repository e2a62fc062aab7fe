#pragma once
// Named local stores: the device's small saved maps of values. One file per store in the data folder.
// A store opened twice in one run is the same object, so every holder sees the latest values.
//
// On disk a store is NAME.json (a JSON object) beside NAME.json.bak, the copy it replaced, kept as the last
// good copy. A file that does not read back as an object is never overwritten or deleted: it is renamed to
// NAME.json.bad-<time>, one line on standard error names it and why, and the store reads its last good copy
// instead. Bad is also what no store of the game ever is: a file that cannot be read (other than a missing
// one), anything but a regular file (a link is followed only to one), more than kMaxFileBytes, or lists and
// maps nested deeper than kMaxDepth.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LocalStore {
public:
    using Value = nlohmann::json; // numbers, texts, Booleans, lists and maps of them

    // Far above any store the game writes (a few KB, nested three deep), and small enough that a bad file
    // can neither exhaust the memory nor the stack of the writer at the next save.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;

    // The folder of the saved stores: --data-dir, else $XDG_DATA_HOME/zendral (~/.local/share/zendral).
    // Stores already open keep the folder they were read from.
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path dataDir();

    // The store of that name, read from disk on first open. Never null.
    static std::shared_ptr<LocalStore> open(std::string_view name);

    // Writes every store with unsaved changes (at a normal end and at every application deactivation).
    // False when any of them could not be written (those stay unsaved and are tried again next time).
    static bool flushAll();
    // Forgets the stores opened in this run (tests: the next open reads the disk again). Unsaved changes
    // are dropped, as if the program had been killed.
    static void closeAll();
    // Removes what saves killed half-way left in the data folder (their temp files). Only while no other
    // process writes there: the game calls it once it holds the data folder's lock.
    static void removeStaleTempFiles();

    const std::string& name() const { return name_; }

    bool has(std::string_view key) const;
    // The value of a key, or a null value when absent.
    Value get(std::string_view key) const;
    // Typed reads that never throw: the fallback when the key is absent or holds another type (a file
    // edited by hand, or written by an older version, must not stop the game).
    double number(std::string_view key, double fallback = 0) const;
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    bool flag(std::string_view key, bool fallback = false) const;

    void set(std::string_view key, Value value); // marks the store changed; on disk at the next flush
    void remove(std::string_view key);
    void clear();
    std::vector<std::string> keys() const;
    const Value& data() const { return data_; }
    bool dirty() const { return dirty_; }

    // Writes the store now: complete and on disk when it returns true (temp file, fsync, rename, fsync
    // of the folder). False when the disk refused, or when a bad file at the store's name could not be set
    // aside; the values stay in memory and the next flush retries. A backup that cannot be kept (a folder in
    // the way) is left out with a line; the save goes on.
    bool flush();

    // The file that holds the store (the name made safe for a file system).
    std::filesystem::path filePath() const { return file_; }
    // The copy that the last flush replaced.
    std::filesystem::path backupPath() const;
    // The safe file name of a store name: never a folder, never outside the data folder, never hidden.
    // Letters, digits, '_' and '-' stay; every other byte becomes %XX, so two names never share a file.
    static std::string fileNameFor(std::string_view name);

    explicit LocalStore(std::string name); // use open()

private:
    void load();

    std::string name_;
    std::filesystem::path file_;
    Value data_ = Value::object();
    bool dirty_ = false;
    bool fileGood_ = false;  // the file on disk is one we read or wrote: worth keeping as the backup
    bool fileStuck_ = false; // a bad file that could not be set aside holds the name: never written over
};

} // namespace platform
