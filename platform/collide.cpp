// ImagesCollide: two cells placed at whole-numbered positions and enlarged by the drawing
// scale overlap when some stage pixel is opaque in both.
#include "images.h"
#include "platform.h"
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Covered stage pixels: from the leading edge up to, not including, the trailing edge
// truncated toward zero (so a cell left of or above 0 can cover one pixel more). The
// enlarged size is a float product, as the raster takes it: 10 x 1.4f is 14.
struct Cover {
  int64_t left, top, right, bottom;
};

int64_t TrailingEdge(int position, int size, float scale) {
  const double edge = std::trunc(position + double{static_cast<float>(size) * scale});
  return static_cast<int64_t>(std::min(edge, 1e15));  // absurd scales stay defined
}

Cover Covered(const images::Image& image, int x, int y, float sx, float sy) {
  return Cover{x, y, TrailingEdge(x, image.cell_width, sx), TrailingEdge(y, image.cell_height, sy)};
}

// For each covered stage index from `from` to `to`, the cell pixel under the centre of
// that stage pixel, or -1 where the centre falls outside the cell.
void CellIndexes(int64_t from, int64_t to, int anchor, double scale, int size,
                 std::vector<int>* out) {
  out->clear();
  for (int64_t p = from; p < to; ++p) {
    const double index = std::floor((static_cast<double>(p - anchor) + 0.5) / scale);
    out->push_back(index >= 0 && index < size ? static_cast<int>(index) : -1);
  }
}

}  // namespace

int ImagesCollide(int image1, int x1, int y1, int cell1, int image2, int x2, int y2, int cell2) {
  const images::Image* a = images::Find(image1);
  const images::Image* b = images::Find(image2);
  if (!a || !b || !a->HasCell(cell1) || !b->HasCell(cell2)) return 0;
  const float sx = raster::ScaleX();
  const float sy = raster::ScaleY();
  if (!(sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy))) return 0;
  const Cover ca = Covered(*a, x1, y1, sx, sy);
  const Cover cb = Covered(*b, x2, y2, sx, sy);
  const int64_t left = std::max(ca.left, cb.left);
  const int64_t right = std::min(ca.right, cb.right);
  const int64_t top = std::max(ca.top, cb.top);
  const int64_t bottom = std::min(ca.bottom, cb.bottom);
  if (left >= right || top >= bottom) return 0;

  std::vector<int> columns_a, columns_b, rows_a, rows_b;
  CellIndexes(left, right, x1, sx, a->cell_width, &columns_a);
  CellIndexes(left, right, x2, sx, b->cell_width, &columns_b);
  CellIndexes(top, bottom, y1, sy, a->cell_height, &rows_a);
  CellIndexes(top, bottom, y2, sy, b->cell_height, &rows_b);
  const uint32_t* pixels_a = a->Cell(cell1);
  const uint32_t* pixels_b = b->Cell(cell2);
  for (size_t r = 0; r < rows_a.size(); ++r) {
    if (rows_a[r] < 0 || rows_b[r] < 0) continue;
    const uint32_t* row_a = pixels_a + static_cast<size_t>(rows_a[r]) * a->cell_width;
    const uint32_t* row_b = pixels_b + static_cast<size_t>(rows_b[r]) * b->cell_width;
    for (size_t c = 0; c < columns_a.size(); ++c) {
      if (columns_a[c] >= 0 && columns_b[c] >= 0 && images::Opaque(row_a[columns_a[c]]) &&
          images::Opaque(row_b[columns_b[c]])) {
        return 1;
      }
    }
  }
  return 0;
}
