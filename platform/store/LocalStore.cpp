#include "platform/store/LocalStore.h"

#include "platform/store/AtomicFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace platform {
namespace {

struct Registry {
    std::filesystem::path dir;
    bool dirSet = false;
    std::map<std::string, std::shared_ptr<LocalStore>, std::less<>> stores;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "zendral";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "zendral";
    }
    return std::filesystem::current_path() / "zendral-data";
}

void logLine(const std::string& line) {
    std::fprintf(stderr, "LocalStore: %s\n", line.c_str());
}

// Whether a JSON text nests lists and maps deeper than `limit` (texts are skipped). Checked before the text
// is parsed: the writer of the next save, and a copy of a value, go down one call per level.
bool nestsDeeperThan(std::string_view json, int limit) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

struct StoreFile {
    std::optional<LocalStore::Value> value; // the map the file holds, when it is a good store file
    std::string problem;                    // what was wrong with a file that is present but bad
    bool stuck = false;                     // that bad file could not be moved out of the way
};

// Reads one store file. A file that is present but bad is moved aside (so the player's bytes stay on disk)
// and its problem is described for the one log line of the load.
StoreFile readStoreFile(const std::filesystem::path& file) {
    atomicfile::FileRead read = atomicfile::read(file, LocalStore::kMaxFileBytes);
    std::string what;
    switch (read.status) {
    case atomicfile::FileRead::Status::Missing:
        return {};
    case atomicfile::FileRead::Status::Refused:
        what = read.problem;
        break;
    case atomicfile::FileRead::Status::Read: {
        if (nestsDeeperThan(read.bytes, LocalStore::kMaxDepth)) {
            what = "nests lists and maps deeper than " + std::to_string(LocalStore::kMaxDepth) + " levels";
            break;
        }
        LocalStore::Value parsed = LocalStore::Value::parse(read.bytes, nullptr, false);
        if (parsed.is_object()) {
            return {std::move(parsed), {}, false};
        }
        what = parsed.is_discarded() ? "does not parse" : "is not a map of values";
        break;
    }
    }
    std::filesystem::path aside = atomicfile::keepAside(file);
    return {
        std::nullopt,
        "file " + file.string() + " " + what +
            (aside.empty() ? " and could not be moved, so it is never written over" : "; kept as " + aside.string()),
        aside.empty()};
}

constexpr std::size_t kMaxEncodedName = 160; // well under the 255 bytes a file name may have

} // namespace

void LocalStore::setDataDir(const std::filesystem::path& dir) {
    Registry& r = registry();
    r.dir = dir;
    r.dirSet = !dir.empty();
}

std::filesystem::path LocalStore::dataDir() {
    Registry& r = registry();
    return r.dirSet ? r.dir : defaultDataDir();
}

std::shared_ptr<LocalStore> LocalStore::open(std::string_view name) {
    Registry& r = registry();
    auto it = r.stores.find(name);
    if (it != r.stores.end()) {
        return it->second;
    }
    auto store = std::make_shared<LocalStore>(std::string(name));
    r.stores.emplace(std::string(name), store);
    return store;
}

bool LocalStore::flushAll() {
    bool ok = true;
    for (auto& [name, store] : registry().stores) {
        if (store->dirty_ && !store->flush()) {
            ok = false;
        }
    }
    return ok;
}

void LocalStore::closeAll() {
    registry().stores.clear();
}

void LocalStore::removeStaleTempFiles() {
    atomicfile::removeLeftoverTemps(dataDir());
}

LocalStore::LocalStore(std::string name) : name_(std::move(name)), file_(dataDir() / (fileNameFor(name_) + ".json")) {
    load();
}

std::filesystem::path LocalStore::backupPath() const {
    std::filesystem::path p = file_;
    p += ".bak";
    return p;
}

std::string LocalStore::fileNameFor(std::string_view name) {
    if (name.empty()) {
        return "%"; // never produced by the encoding below, so it cannot meet another name
    }
    auto unit = [](unsigned char c) {
        static const char* hex = "0123456789ABCDEF";
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        return plain ? std::string(1, static_cast<char>(c)) : std::string{'%', hex[c >> 4], hex[c & 15]};
    };
    std::string out;
    for (unsigned char c : name) {
        out += unit(c);
    }
    if (out.size() <= kMaxEncodedName) {
        return out;
    }
    // Long names keep a readable start and a hash of the whole name ('~' never appears otherwise).
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) {
        h = (h ^ c) * 1099511628211ull;
    }
    char tail[18];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(h));
    out.clear();
    for (unsigned char c : name) {
        std::string u = unit(c);
        if (out.size() + u.size() > kMaxEncodedName - 17) {
            break;
        }
        out += u;
    }
    return out + tail;
}

void LocalStore::load() {
    StoreFile main = readStoreFile(file_);
    if (main.value) {
        data_ = std::move(*main.value);
        fileGood_ = true;
        return;
    }
    fileStuck_ = main.stuck;
    // No readable file (never written, or kept aside just now): the copy kept by the last replace.
    StoreFile backup = readStoreFile(backupPath());
    std::string problems = main.problem;
    if (!backup.problem.empty()) {
        problems += (problems.empty() ? "" : "; ") + backup.problem;
    }
    if (backup.value) {
        data_ = std::move(*backup.value);
        logLine("store \"" + name_ + "\": " + (problems.empty() ? "file " + file_.string() + " is missing" : problems) +
                "; reads its last good copy " + backupPath().string());
        return;
    }
    data_ = Value::object();
    if (!problems.empty()) {
        logLine("store \"" + name_ + "\": " + problems + "; reads as empty");
    }
}

bool LocalStore::has(std::string_view key) const {
    return data_.find(key) != data_.end();
}

LocalStore::Value LocalStore::get(std::string_view key) const {
    auto it = data_.find(key);
    return it == data_.end() ? Value() : *it;
}

double LocalStore::number(std::string_view key, double fallback) const {
    auto it = data_.find(key);
    return it != data_.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string LocalStore::text(std::string_view key, std::string_view fallback) const {
    auto it = data_.find(key);
    return it != data_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool LocalStore::flag(std::string_view key, bool fallback) const {
    auto it = data_.find(key);
    return it != data_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

void LocalStore::set(std::string_view key, Value value) {
    data_[std::string(key)] = std::move(value);
    dirty_ = true;
}

void LocalStore::remove(std::string_view key) {
    auto it = data_.find(key);
    if (it != data_.end()) {
        data_.erase(it);
        dirty_ = true;
    }
}

void LocalStore::clear() {
    if (!data_.empty()) {
        data_ = Value::object();
        dirty_ = true;
    }
}

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    for (auto it = data_.begin(); it != data_.end(); ++it) {
        out.push_back(it.key());
    }
    return out;
}

bool LocalStore::flush() {
    auto cannotWrite = [this](const std::filesystem::path& path, const std::string& reason) {
        logLine("store \"" + name_ + "\": cannot write " + path.string() + ": " + reason);
        return false;
    };
    atomicfile::Outcome folder = atomicfile::makeFolder(file_.parent_path());
    if (!folder.ok) {
        return cannotWrite(folder.path, folder.reason);
    }
    if (fileStuck_) {
        // The bad file read at the start is still in the way: moved now, or kept and not written over.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
            std::filesystem::path aside = atomicfile::keepAside(file_);
            if (aside.empty()) {
                return cannotWrite(file_, "the bad file there cannot be moved aside, and it is kept");
            }
            logLine("store \"" + name_ + "\": the bad file " + file_.string() + " is kept as " + aside.string());
        }
        fileStuck_ = false;
    }
    // Texts from outside may hold bytes that are not UTF-8; they are kept as replacement characters rather
    // than failing the whole save.
    std::string bytes = data_.dump(-1, ' ', false, Value::error_handler_t::replace);
    bytes += '\n';
    // The file being replaced becomes the backup only when it read back as a store (else it would push out
    // the last good copy).
    atomicfile::Outcome saved = atomicfile::replace(file_, bytes, fileGood_ ? backupPath() : std::filesystem::path());
    if (!saved.skipped.empty()) {
        logLine("store \"" + name_ + "\": " + saved.skipped + "; saved without it");
    }
    if (!saved.ok) {
        return cannotWrite(saved.path, saved.reason);
    }
    dirty_ = false;
    fileGood_ = true;
    return true;
}

} // namespace platform
