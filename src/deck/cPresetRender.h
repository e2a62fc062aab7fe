#pragma once
// The small picture of a layout that the Layouts chooser shows on a level's button: every card of the
// layout string as a plain back ("back0", whatever back the player chose), placed and turned as the game
// deals it, scaled down.
#include <cstdint>
#include <string_view>

class zelSprite;

class cPresetRender {
public:
    cPresetRender() = delete;

    // Adds to dest a deck holding the layout's cards at (x * scale + xOff, y * scale + yOff), whole units,
    // each card drawn at scale, and flattens dest. Cards at y 0 and above the area wait above the screen in
    // the game and are left out. levelId does not change the picture.
    static void renderLevel(std::string_view levelData, double scale, zelSprite& dest, double xOff, double yOff,
                            std::int32_t levelId);
};
