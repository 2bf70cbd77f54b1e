// Stamping of character grids onto pictures.
#include "sprite.h"

#include <algorithm>

#include "writers.h"

namespace assetgen {

Palette::Palette(std::initializer_list<std::pair<char, uint32_t>> entries) {
  // Keys not listed stay at the zero Rgba, which Stamp treats as having no colour.
  for (auto [key, rgb] : entries) colours[size_t(key)] = Opaque(rgb);
}

Palette Palette::With(std::initializer_list<std::pair<char, uint32_t>> entries) const {
  Palette out = *this;
  for (auto [key, rgb] : entries) out.colours[size_t(key)] = Opaque(rgb);
  return out;
}

void Stamp(Canvas& c, const Grid& grid, int x, int y, const Palette& palette) {
  for (int j = 0; j < int(grid.size()); ++j) {
    for (int i = 0; i < int(grid[j].size()); ++i) {
      char key = grid[j][i];
      // '.' is left clear, and 'k' is always ink whatever the palette says. Any other key needs a
      // colour with nonzero alpha, or the run ends.
      if (key == '.') continue;
      if (key == 'k') {
        c.Put(x + i, y + j, kInk);
        continue;
      }
      // Masking with 127 keeps the index inside the 128-entry array.
      Rgba colour = palette.colours[size_t(key) & 127];
      if (colour.a == 0) Die(std::string("no colour for '") + key + "'");
      c.Put(x + i, y + j, colour);
    }
  }
}

void StampRinged(Canvas& c, const Grid& grid, int x, int y, const Palette& palette) {
  int w = 0;
  for (const std::string& row : grid) w = std::max(w, int(row.size()));
  // The layer has one clear pixel of margin on each side so the ring fits. Blitting it at (x - 1,
  // y - 1) puts the grid itself at (x, y); a 9 x 10 grid gets an 11 x 12 layer.
  Canvas layer(w + 2, int(grid.size()) + 2);
  Stamp(layer, grid, 1, 1, palette);
  Outline(layer, kInk);
  Blit(c, layer, x - 1, y - 1);
}

Grid MirrorGrid(const Grid& grid) {
  size_t w = 0;
  for (const std::string& row : grid) w = std::max(w, row.size());
  Grid out;
  for (std::string row : grid) {
    // Short rows are padded with '.' to the widest row before they are reversed, so the columns
    // stay aligned: "ab" and "abcd" become "..ba" and "dcba".
    row.resize(w, '.');
    std::reverse(row.begin(), row.end());
    out.push_back(row);
  }
  return out;
}

}  // namespace assetgen
