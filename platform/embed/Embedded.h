#pragma once
// Files compiled into the program at build time (atlas pages, fonts, dialog and scene files, the
// configuration document, the language table, sounds), found by name.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::embedded {

// Registers a file; called by the generated sources before main. A later entry of the same name wins.
void add(std::string_view name, const unsigned char* data, std::size_t size);

// The bytes of a file, or nothing when no file of that name was embedded.
std::optional<std::span<const unsigned char>> find(std::string_view name);

// The file as text (embedded files end with a zero byte that is not counted); empty when absent.
std::string_view text(std::string_view name);

bool exists(std::string_view name);

// Every embedded name that begins with the prefix, sorted.
std::vector<std::string> names(std::string_view prefix = {});

} // namespace platform::embedded
