// Our own blocky lettering for the title picture: 5 x 7 dots a letter.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Width in pixels of `text` at `block` pixels a dot.
int LetteringWidth(const std::string& text, int block);
// Letters in `colour` with a dark ring and a drop shadow in `shadow`.
void DrawLettering(Canvas& c, const std::string& text, int x, int y, int block, Rgba colour,
                   Rgba shadow);

}  // namespace assetgen
