#pragma once
// The root the window shows until the game's own root takes over: the 1024 x 600 stage with a labelled
// grid, its border, the line between the card area and the menu strip, and a few rotated pictures made
// from generated pixels, so that the fit, the letterbox and the drawing can be seen and checked.
#include "framework/display/zelMainRoot.h"
#include "platform/display/Bitmap.h"

#include <cstdint>

#include <memory>
#include <vector>

class cSoundManager;
class zelButton;
class zelCheckBox;
class zelImage;
class zelQuadBatch;
class zelSlider;

class cTestCard : public zelMainRoot {
public:
    // The pictures are there from the first frame; the labels follow once the fonts' atlases are loaded.
    cTestCard();
    ~cTestCard() override;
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
    // A button, a check box and a slider in the row under the top labels, with a label that says what they hold; every
    // change is also a line of the debug output, so a scripted run can be checked.
    void addWidgets();
    void updateWidgets();
    std::shared_ptr<zelImage> spinner_;
    std::shared_ptr<zelButton> button_;
    std::shared_ptr<zelCheckBox> checkBox_;
    std::shared_ptr<zelSlider> slider_;
    std::shared_ptr<zelQuadBatch> status_;
    std::unique_ptr<cSoundManager> sounds_;
    int presses_ = 0;
    bool checked_ = true;
    bool sliding_ = false;
    // What the status label says now (-1: nothing yet).
    int shownPresses_ = -1;
    bool shownChecked_ = false;
    int shownPercent_ = -1;
};
