#pragma once
// Named local stores: the device's small saved maps of values. One file per store in the data folder.
// A store opened twice in one run is the same object, so every holder sees the latest values.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LocalStore {
public:
    using Value = nlohmann::json; // numbers, texts, Booleans, lists and maps of them

    // The folder of the saved stores: --data-dir, else $XDG_DATA_HOME/zendral (~/.local/share/zendral).
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path dataDir();

    // The store of that name, read from disk on first open. Never null.
    static std::shared_ptr<LocalStore> open(std::string_view name);

    // Writes every store with unsaved changes (at a normal end and at every application deactivation).
    static void flushAll();
    // Forgets the stores opened in this run (tests: the next open reads the disk again).
    static void closeAll();

    const std::string& name() const { return name_; }

    bool has(std::string_view key) const;
    // The value of a key, or a null value when absent.
    Value get(std::string_view key) const;
    void set(std::string_view key, Value value); // marks the store changed; on disk at the next flush
    void remove(std::string_view key);
    void clear();
    std::vector<std::string> keys() const;
    const Value& data() const { return data_; }

    // Writes the store now: complete and on disk when it returns true (temp file, fsync, rename, fsync
    // of the folder). False when the disk refused; the values stay in memory and the next flush retries.
    bool flush();

    // The file that holds the store (the name made safe for a file system).
    std::filesystem::path filePath() const;
    // The safe file name of a store name: never a folder, never outside the data folder.
    static std::string fileNameFor(std::string_view name);

    explicit LocalStore(std::string name); // use open()

private:
    void load();

    std::string name_;
    Value data_ = Value::object();
    bool dirty_ = false;
};

} // namespace platform
