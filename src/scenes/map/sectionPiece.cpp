/*
 * Shows a pipe piece as one image and remembers its texture name, so a repeated look costs no
 * texture lookup.
 */
#include "src/scenes/map/sectionPiece.h"

#include "framework/display/zelImage.h"
#include "framework/textures/zelTexture.h"

#include <cmath>

sectionPiece::sectionPiece(const cPipePiece& piece) : cell(piece.cell()), gridX(piece.gridX), gridY(piece.gridY) {
    showLook(piece);
}

void sectionPiece::showLook(const cPipePiece& piece) {
    const std::string texture = piece.texture();
    if (texture == shown_) {
        return;
    }
    shown_ = texture;
    if (!image_) {
        image_ = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(texture));
        addChild(image_);
    } else {
        image_->setZeltexture(zelTexture::fromLinkageOrPlaceholder(texture));
    }
    // Centred again after each swap, as pictures may differ in size; a width of 75 gives -37.
    image_->setX(-std::trunc(image_->width() / 2));
    image_->setY(-std::trunc(image_->height() / 2));
}
