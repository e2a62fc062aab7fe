#pragma once
// The layout strings of the Layouts data read as the games read them: four fields per card (x, y, rotation
// in degrees, face), each card's fields followed by a comma.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

struct LayoutCard {
    double x, y, rotation;
    std::string face;
};

// A number field must read whole as a number.
inline bool readNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// The pieces between commas.
inline std::vector<std::string> pieces(const std::string& layout) {
    std::vector<std::string> out(1);
    for (char c : layout) {
        if (c == ',') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

inline std::vector<LayoutCard> parseLayout(const std::string& layout) {
    const auto p = pieces(layout);
    std::vector<LayoutCard> cards;
    for (std::size_t i = 0; i + 4 <= p.size(); i += 4) {
        LayoutCard card{0, 0, 0, p[i + 3]};
        EXPECT_TRUE(readNumber(p[i], card.x) && readNumber(p[i + 1], card.y) && readNumber(p[i + 2], card.rotation))
            << "card " << i / 4 << ": " << p[i] << "," << p[i + 1] << "," << p[i + 2];
        cards.push_back(card);
    }
    return cards;
}

} // namespace test_support
