#pragma once
// One pipe piece of the puzzle gate on the screen: the picture of its kind at its turn and its look (bare,
// holding its diamond, charged), centred on the piece. The gate's puzzle (cGatePuzzle) decides the turns and
// the looks; the piece shows them and takes the taps of its cell.
#include "framework/display/zelSprite.h"
#include "src/scenes/map/cPipePiece.h"

#include <memory>
#include <string>

class zelImage;

class sectionPiece : public zelSprite {
public:
    explicit sectionPiece(const cPipePiece& piece);

    // Shows the picture of the piece's turn and look (only a changed one is swapped in).
    void showLook(const cPipePiece& piece);
    const std::string& shownTexture() const { return shown_; }

    int cell = 0;
    int gridX = 0;
    int gridY = 0;

private:
    std::shared_ptr<zelImage> image_;
    std::string shown_;
};
