#pragma once
// Files for the tests of a hostile data folder: whole files read and written, the files of a folder whose
// names hold a text, and a scope in which this process reads files the way a player's game does.
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

void writeFile(const std::filesystem::path& p, const std::string& bytes);
std::string readFile(const std::filesystem::path& p);
// The entries of `dir` (not followed when they are links) whose file names contain `part`, sorted.
std::vector<std::filesystem::path> filesNamed(const std::filesystem::path& dir, const std::string& part);

// While it lives, file permissions hold for this process even when it runs as root (the powers to read
// and write any file are dropped from its effective set, and come back at the end of the scope). Tests
// run as root in CI containers; a file of mode 000 must then still be one that cannot be read.
class PermissionsHold {
public:
    PermissionsHold();
    ~PermissionsHold();
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;
    // False when the powers could not be dropped (the test that needs them skips).
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool dropped_ = false;
};

} // namespace test_support
