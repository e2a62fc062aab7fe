#pragma once
// One game at a time on a data folder: two games saving the same stores would each undo the other's saves.
// The lock is the system's lock on the file zendral.lock in the folder, held while the game runs and
// released by the system when the process ends in any way, so a killed game never leaves the folder locked.
#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
public:
    enum class Result {
        Held,    // this process holds the folder
        InUse,   // another running process holds it
        NotTaken // the lock file cannot be made or locked (a read-only folder, say): the game goes on
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock without waiting, making the folder when it is missing. `message` says what
    // happened when the answer is not Held, in one line that names the folder.
    Result acquire(const std::filesystem::path& dir, std::string& message);
    void release();

    static constexpr const char* kFileName = "zendral.lock";

private:
    int fd_ = -1;
};

} // namespace platform
