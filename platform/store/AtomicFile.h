#pragma once
// Small files that must survive a crash at any moment: a replace is either fully done or not at all.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::atomicfile {

// Replaces `file` with `bytes`: written to a temp file beside it, fsync, then (when `backup` is given and
// `file` exists) the current file becomes `backup`, then the temp file is renamed over `file` and the
// folder is fsynced. At every moment both names hold complete files. False, with errno kept, when the disk
// refused; `file` is then as it was.
bool replace(const std::filesystem::path& file, std::string_view bytes, const std::filesystem::path& backup = {});

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> read(const std::filesystem::path& file);

// Makes a folder (and its parents) that does not exist yet, durably: the new entry is fsynced in its parent.
bool makeFolder(const std::filesystem::path& dir);

// Renames a bad file out of the way (to FILE.bad-YYYYmmdd-HHMMSS, with -N added when taken) and answers the
// new path, or an empty path when it could not be moved.
std::filesystem::path keepAside(const std::filesystem::path& file);

} // namespace platform::atomicfile
