#pragma once
// Small files that must survive a crash at any moment: a replace is either fully done or not at all.
// The folder may be hostile (links, pipes and folders where files should be, files that cannot be read):
// nothing here follows a link it did not expect, blocks on a pipe or reads without a bound.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::atomicfile {

// What reading a file found.
struct FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string bytes;   // Read: the whole file
    std::string problem; // Refused: why, as a line can say it ("cannot be read (Permission denied)")
};

// Reads a regular file of at most maxBytes bytes; a link is followed only to a regular file. Missing only
// when there is no such file; anything else that keeps the bytes from being read (a folder, a pipe, a
// device, a file too large, a read error) is Refused with the reason. Never blocks on a pipe.
FileRead read(const std::filesystem::path& file, std::size_t maxBytes);

// How a change on disk went.
struct Outcome {
    bool ok = true;
    std::filesystem::path path; // when not ok: the path the disk refused
    std::string reason;         // and the system's reason
    std::string skipped;        // a step left out on the way (the backup), with its path and reason; or empty
};

// Replaces `file` with `bytes`: written to a new temp file beside it (opened exclusively, never through a
// link, under a name of this process's own), fsync, then (when `backup` is given and `file` exists) the
// current file becomes `backup`, then the temp file is renamed over `file` and the folder is fsynced. At
// every moment both names hold complete files. A backup that cannot be kept (a folder in the way, a full
// disk) is left out and named in `skipped`; the replace goes on. When not ok, `file` is as it was.
Outcome replace(const std::filesystem::path& file, std::string_view bytes, const std::filesystem::path& backup = {});

// Makes a folder (and its parents) that does not exist yet, durably: the new entry is fsynced in its parent.
Outcome makeFolder(const std::filesystem::path& dir);

// Renames a bad file (or whatever is in its place) out of the way, to FILE.bad-YYYYmmdd-HHMMSS with -N added
// when taken, and answers the new path; an empty path when it could not be moved.
std::filesystem::path keepAside(const std::filesystem::path& file);

// Removes the temp files that a replace killed half-way left in the folder. Only for a folder that no other
// process writes at the moment (the game holds its data folder's lock).
void removeLeftoverTemps(const std::filesystem::path& dir);

} // namespace platform::atomicfile
