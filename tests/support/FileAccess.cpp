/*
 * Reads, writes and lists test files, and makes file modes count even for root. PermissionsHold
 * first probes with a file of mode 000; if that can be read, it drops the two Linux capabilities
 * that bypass the check and probes again.
 */
#include "tests/support/FileAccess.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>

namespace test_support {
namespace {

// Both must go, since either one alone lets a read past the mode bits.
constexpr int kPowers[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

bool setEffectivePowers(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    // The capability sets span two 32-bit words. CAP_DAC_READ_SEARCH is 2, so it lies in data[0]
    // under the mask 1u << 2 = 4.
    for (int power : kPowers) {
        const unsigned bit = 1u << (power % 32);
        if (on) {
            // Only permitted powers can become effective again; dropping leaves the permitted set
            // alone, which makes the return possible.
            data[power / 32].effective |= data[power / 32].permitted & bit;
        } else {
            data[power / 32].effective &= ~bit;
        }
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// Whether a file of mode 000 can be read by this process.
bool modeIsIgnored() {
    char name[] = "/tmp/zendral-mode-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
        // No probe file counts as ignored, so ok() ends up false rather than promising an
        // unchecked hold.
        return true;
    }
    close(fd);
    chmod(name, 0);
    fd = open(name, O_RDONLY);
    const bool read = fd >= 0;
    if (fd >= 0) {
        close(fd);
    }
    unlink(name);
    return read;
}

} // namespace

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::filesystem::path> filesNamed(const std::filesystem::path& dir, const std::string& part) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().filename().string().find(part) != std::string::npos) {
            out.push_back(e.path());
        }
    }
    // Directory order is unspecified, so sorting keeps results repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

PermissionsHold::PermissionsHold() {
    if (!modeIsIgnored()) {
        ok_ = true;
        return;
    }
    dropped_ = setEffectivePowers(false);
    ok_ = dropped_ && !modeIsIgnored();
}

PermissionsHold::~PermissionsHold() {
    if (dropped_) {
        setEffectivePowers(true);
    }
}

} // namespace test_support
