#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform::atomicfile {
namespace {

constexpr int kNameTries = 100;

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
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

std::string systemText(int err) {
    return std::strerror(err);
}

// A name beside `p` that no other writer uses: this process's id and a counter of its own. Another game
// on the same folder, or a leftover of a run killed half-way, has another name.
std::filesystem::path ownTempName(const std::filesystem::path& p) {
    static std::atomic<unsigned long> counter{0};
    std::filesystem::path out = p;
    out += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return out;
}

// Whether a file name is one of ownTempName's: NAME.tmp-PID-N.
bool isTempName(const std::string& name) {
    auto at = name.rfind(".tmp-");
    if (at == std::string::npos) {
        return false;
    }
    std::string_view rest = std::string_view(name).substr(at + 5);
    auto dash = rest.find('-');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Opens a new file for writing under a fresh temp name beside `p`: never an existing file, never a link.
int createTemp(const std::filesystem::path& p, std::filesystem::path& temp) {
    for (int i = 0; i < kNameTries; ++i) {
        temp = ownTempName(p);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a file";
}

FileRead refused(std::string problem) {
    FileRead r;
    r.status = FileRead::Status::Refused;
    r.problem = std::move(problem);
    return r;
}

std::string tooLarge(std::size_t maxBytes) {
    return "is larger than " + std::to_string(maxBytes) + " bytes";
}

// The old file stays reachable under the backup name: a hard link costs no copy; where links are not
// supported the bytes are copied. Answers what kept the backup from being made, or empty.
std::string keepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    std::filesystem::path staging;
    int err = 0;
    for (int i = 0; i < kNameTries; ++i) {
        staging = ownTempName(backup);
        if (::link(file.c_str(), staging.c_str()) == 0) {
            err = 0;
            break;
        }
        err = errno;
        if (err != EEXIST) {
            break;
        }
    }
    if (err == ENOENT) {
        return {}; // nothing to keep yet
    }
    if (err != 0) {
        FileRead old = read(file, static_cast<std::size_t>(1) << 30);
        if (old.status == FileRead::Status::Missing) {
            return {};
        }
        if (old.status != FileRead::Status::Read) {
            return "the last good copy cannot be kept: " + file.string() + " " + old.problem;
        }
        int fd = createTemp(backup, staging);
        if (fd < 0) {
            return "the last good copy cannot be kept: cannot write " + staging.string() + " (" + systemText(errno) +
                   ")";
        }
        bool ok = writeAll(fd, old.bytes) && ::fsync(fd) == 0;
        err = ok ? 0 : errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok) {
            ::unlink(staging.c_str());
            return "the last good copy cannot be kept: cannot write " + staging.string() + " (" + systemText(err) + ")";
        }
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        err = errno;
        ::unlink(staging.c_str());
        std::error_code ec;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(backup, ec))) {
            return "the folder " + backup.string() + " is in the way of the last good copy";
        }
        return "the last good copy cannot be kept as " + backup.string() + " (" + systemText(err) + ")";
    }
    return {};
}

} // namespace

Outcome replace(const std::filesystem::path& file, std::string_view bytes, const std::filesystem::path& backup) {
    Outcome out;
    auto fail = [&out](const std::filesystem::path& p, int err) {
        out.ok = false;
        out.path = p;
        out.reason = systemText(err);
        return out;
    };
    std::filesystem::path temp;
    int fd = createTemp(file, temp);
    if (fd < 0) {
        return fail(temp, errno);
    }
    // fdatasync puts the bytes and the size on disk, all that reading the file back needs; the name
    // change is made durable by the folder's fsync below.
    bool ok = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(temp, err);
    }
    if (!backup.empty()) {
        out.skipped = keepBackup(file, backup);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail(file, err);
    }
    // The renames are durable only once the folder's entries are on disk.
    if (!syncFolder(file.parent_path())) {
        return fail(file.parent_path(), errno);
    }
    return out;
}

FileRead read(const std::filesystem::path& file, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // No file: never written, a link to nothing, or no folder to hold it.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return refused("cannot be read (" + systemText(errno) + ")");
    }
    // Only a regular file is opened: opening a pipe would wait for a writer, and a device may never end.
    if (!S_ISREG(st.st_mode)) {
        return refused(std::string("is not a regular file (") + kindOf(st.st_mode) + ")");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return refused(tooLarge(maxBytes));
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {};
        }
        return refused("cannot be read (" + systemText(errno) + ")");
    }
    // The name may have been pointed elsewhere since the check.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(std::string("is not a regular file (") + kindOf(st.st_mode) + ")");
    }
    FileRead r;
    r.status = FileRead::Status::Read;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            int err = errno;
            ::close(fd);
            return refused("cannot be read (" + systemText(err) + ")");
        }
        if (n == 0) {
            break;
        }
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) { // it grew while being read
            ::close(fd);
            return refused(tooLarge(maxBytes));
        }
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

Outcome makeFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        return {};
    }
    if (!dir.parent_path().empty() && dir.parent_path() != dir) {
        Outcome parent = makeFolder(dir.parent_path());
        if (!parent.ok) {
            return parent;
        }
    }
    Outcome out;
    if (!std::filesystem::create_directory(dir, ec) && !std::filesystem::is_directory(dir)) {
        out.ok = false;
        out.path = dir;
        out.reason = ec ? ec.message() : std::string("a file is in the way");
        return out;
    }
    if (!syncFolder(dir.parent_path())) {
        out.ok = false;
        out.path = dir.parent_path();
        out.reason = systemText(errno);
    }
    return out;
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
        // link + unlink never replaces an existing file, so an older bad file is never lost. A link at the
        // name is moved as the link itself, never followed.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            syncFolder(file.parent_path());
            return aside;
        }
        if (errno != EEXIST) {
            // Folders cannot be hard-linked: they are renamed, and only to a name nothing holds.
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
                std::filesystem::rename(file, aside, ec);
                if (!ec) {
                    syncFolder(file.parent_path());
                    return aside;
                }
            }
            return {};
        }
    }
    return {};
}

void removeLeftoverTemps(const std::filesystem::path& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (isTempName(it->path().filename().string()) && it->is_regular_file(typeError) &&
            !it->is_symlink(typeError)) {
            ::unlink(it->path().c_str());
        }
    }
}

} // namespace platform::atomicfile
