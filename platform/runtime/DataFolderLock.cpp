/*
 * Keeps a data folder to one running game by holding an exclusive flock on a file inside it.
 * acquire makes the folder, opens the lock file, checks it and tries the lock without waiting; on
 * success the descriptor is kept in fd_, and release or the destructor closes it. The file itself
 * stays behind, since the lock and not the file's existence marks the folder as in use.
 */
#include "platform/runtime/DataFolderLock.h"

#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    if (fd_ >= 0) {
        ::close(fd_); // closing the only descriptor drops the lock
        fd_ = -1;
    }
}

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& dir, std::string& message) {
    // A lock held before is given up first, even if the new folder then cannot be locked.
    release();
    atomicfile::Outcome made = atomicfile::makeFolder(dir);
    if (!made.ok) {
        message = "cannot make the data folder " + dir.string() + " (" + made.path.string() + ": " + made.reason + ")";
        return Result::NotTaken;
    }
    const std::filesystem::path file = dir / kFileName;
    // Close-on-exec: a program the game starts (the browser for a link) must not inherit the lock and hold
    // the folder after the game has ended.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        message =
            "cannot lock the data folder " + dir.string() + " (" + file.string() + ": " + std::strerror(errno) + ")";
        return Result::NotTaken;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        message = "cannot lock the data folder " + dir.string() + " (" + file.string() + " is not a regular file)";
        return Result::NotTaken;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            message = "the data folder " + dir.string() + " is in use by another running game";
            return Result::InUse;
        }
        message = "cannot lock the data folder " + dir.string() + " (" + std::strerror(err) + ")";
        return Result::NotTaken;
    }
    fd_ = fd;
    return Result::Held;
}

} // namespace platform
