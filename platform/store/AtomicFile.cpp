#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace platform::atomicfile {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The old file stays reachable under the backup name: a hard link costs no copy; where links are not
// supported the bytes are copied.
bool keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    std::filesystem::path staging = backup;
    staging += ".tmp";
    ::unlink(staging.c_str());
    if (::link(file.c_str(), staging.c_str()) != 0) {
        if (errno == ENOENT) {
            return true; // nothing to keep yet
        }
        std::optional<std::string> old = read(file);
        if (!old) {
            return false;
        }
        int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            return false;
        }
        bool ok = writeAll(fd, *old) && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            return false;
        }
    }
    return ::rename(staging.c_str(), backup.c_str()) == 0;
}

} // namespace

bool replace(const std::filesystem::path& file, std::string_view bytes, const std::filesystem::path& backup) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // fdatasync puts the bytes and the size on disk, all that reading the file back needs; the name
    // change is made durable by the folder's fsync below.
    bool ok = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (ok && !backup.empty()) {
        ok = keepBackup(file, backup);
        err = errno;
    }
    if (ok) {
        ok = ::rename(temp.c_str(), file.c_str()) == 0;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = err;
        return false;
    }
    // The renames are durable only once the folder's entries are on disk.
    return syncFolder(file.parent_path());
}

std::optional<std::string> read(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string out;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool makeFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        return true;
    }
    if (!dir.parent_path().empty() && dir.parent_path() != dir && !makeFolder(dir.parent_path())) {
        return false;
    }
    if (!std::filesystem::create_directory(dir, ec) && !std::filesystem::is_directory(dir)) {
        return false;
    }
    return syncFolder(dir.parent_path());
}

std::filesystem::path keepAside(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    for (int i = 0; i < 1000; ++i) {
        std::filesystem::path aside = file;
        aside += ".bad-";
        aside += stamp;
        if (i > 0) {
            aside += "-" + std::to_string(i);
        }
        // link + unlink never replaces an existing file, so an older bad file is never lost.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            syncFolder(file.parent_path());
            return aside;
        }
        if (errno != EEXIST) {
            std::error_code ec;
            if (!std::filesystem::exists(aside, ec)) {
                std::filesystem::rename(file, aside, ec);
                if (!ec) {
                    return aside;
                }
            }
            return {};
        }
    }
    return {};
}

} // namespace platform::atomicfile
