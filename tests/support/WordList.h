#pragma once
// Lists of names written as one text separated by blanks, the way the tests keep their tables of keys.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> words(std::string_view list) {
    std::vector<std::string> out;
    std::istringstream in{std::string(list)};
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}
