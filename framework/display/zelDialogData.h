#pragma once
// A dialog file read into plain values, before anything is built from it. Every element is optional:
// a missing number reads as 0 and a missing text as the empty text, so a file never fails to load.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct zelDialogItem {
    int x = 0; // rounded to the nearest whole unit, halves upwards
    int y = 0;
    int width = 0;
    int height = 0;
    std::string identifier;
    std::string text;
    std::string halign;
    std::string valign;
    int fontsize = 0;
    std::string textureLinkage; // images only
    bool makeButton = false;    // images only: exactly "true"
};

struct zelDialogData {
    std::string name;
    int width = 0;
    int height = 0;
    std::uint32_t backgroundColor = 0;
    int stepRight = 0;
    int stepLeft = 0;
    int stepDown = 0;
    int stepUp = 0;
    double backAlpha = 0; // a file without it gets a fully transparent background
    std::vector<zelDialogItem> buttons;
    std::vector<zelDialogItem> texts;
    std::vector<zelDialogItem> checkboxes;
    std::vector<zelDialogItem> sliders;
    std::vector<zelDialogItem> images;

    static zelDialogData parse(std::string_view xml);
    // Decimal digits, or hexadecimal digits after "0x"; any other text is 0.
    static std::uint32_t parseColor(std::string_view text);
};
