#pragma once
// The house ads' two pictures of their own, drawn in code: the close cross ("pngX_PV", a lapis disc
// with a gold rim and a sandstone cross) and the icon frame ("ThumbBack", 108 x 108, a gold frame on
// sandstone).
#include "platform/display/Texture.h"

namespace zarve_art {

platform::TexturePtr closeCross();
platform::TexturePtr thumbBack();

} // namespace zarve_art
