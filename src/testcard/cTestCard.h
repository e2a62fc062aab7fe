#pragma once
// The root the window shows until the game's own root takes over: the 1024 x 600 stage with a labelled
// grid, its border, the line between the card area and the menu strip, and a few rotated pictures made
// from generated pixels, so that the fit, the letterbox and the drawing can be seen and checked.
#include "framework/display/zelMainRoot.h"
#include "platform/display/Bitmap.h"

#include <cstdint>

#include <memory>
#include <vector>

class zelImage;

class cTestCard : public zelMainRoot {
public:
    // The pictures are there from the first frame; the labels follow once the fonts' atlases are loaded.
    cTestCard();
    void init() override;
    void update(double dt) override;
    void pause(platform::Event* event = nullptr, bool bShowResume = true) override;
    void resume() override;

    // The picture every card of the test card shows: 89 x 124 units with a transparent 1-pixel margin.
    static platform::Bitmap cardPixels(std::uint32_t face, std::uint32_t mark);

private:
    void addGrid();
    void addLabels();
    void addLabel(const char* text, double x, double y, int width, bool numbers);
    // A row of real cards from the atlas pages and a line in each of the three fonts.
    void addArt();
    std::shared_ptr<zelImage> spinner_;
};
