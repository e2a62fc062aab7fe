/*
 * Keeps one process-wide table from file names to byte spans; add fills it and the lookups go
 * through it, with text and exists built on find. The spans only point at the caller's bytes, so
 * those must outlive every use.
 */
#include "platform/embed/Embedded.h"

#include <algorithm>
#include <map>

namespace platform::embedded {
namespace {

std::map<std::string, std::span<const unsigned char>, std::less<>>& registry() {
    // Built on first use, so an add from another source's static initialiser finds a live map.
    static std::map<std::string, std::span<const unsigned char>, std::less<>> files;
    return files;
}

} // namespace

void add(std::string_view name, const unsigned char* data, std::size_t size) {
    registry().insert_or_assign(std::string(name), std::span<const unsigned char>(data, size));
}

std::optional<std::span<const unsigned char>> find(std::string_view name) {
    auto& files = registry();
    auto it = files.find(name);
    if (it == files.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string_view text(std::string_view name) {
    auto bytes = find(name);
    if (!bytes) {
        return {};
    }
    return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

bool exists(std::string_view name) {
    return find(name).has_value();
}

std::vector<std::string> names(std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : registry()) {
        if (name.starts_with(prefix)) {
            out.push_back(name);
        }
    }
    return out;
}

} // namespace platform::embedded
