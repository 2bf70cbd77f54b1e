// Pixel art as character grids: each character names a colour of a palette,
// '.' is clear. Figures are built by stamping grids in layers.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

using Grid = std::vector<std::string>;

struct Palette {
  std::array<Rgba, 128> colours{};
  Palette() = default;
  Palette(std::initializer_list<std::pair<char, uint32_t>> entries);
  // Later entries replace earlier ones.
  Palette With(std::initializer_list<std::pair<char, uint32_t>> entries) const;
};

// The dark line around every figure.
constexpr Rgba kInk = Opaque(0x1b1420);

// Paints the grid's non-'.' cells with the top-left corner at (x, y).
void Stamp(Canvas& c, const Grid& grid, int x, int y, const Palette& palette);
// As Stamp, then rings the grid's own shape with ink drawn over whatever lies
// beneath, so a limb in front stays readable against the body behind it.
void StampRinged(Canvas& c, const Grid& grid, int x, int y, const Palette& palette);
Grid MirrorGrid(const Grid& grid);

}  // namespace assetgen
