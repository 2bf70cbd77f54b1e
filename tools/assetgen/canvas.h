// RGBA picture in memory and the few drawing operations our art is built from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Opaque(uint32_t rgb) {
  return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}

struct Canvas {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;

  Canvas() = default;
  Canvas(int w, int h, Rgba fill = {});
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgba& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  void Put(int x, int y, Rgba c);
};

void FillRect(Canvas& c, int x, int y, int w, int h, Rgba colour);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour);
// Convex or concave polygon, even-odd rule, sampled at pixel centres.
void FillPolygon(Canvas& c, const std::vector<float>& xy, Rgba colour);
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, Rgba colour);
// Copies the opaque pixels of src with its top-left corner at (x, y).
void Blit(Canvas& dst, const Canvas& src, int x, int y);
Canvas Mirror(const Canvas& src);
Canvas ScaleNearest(const Canvas& src, int factor);
// Every clear pixel touching an opaque one (4-neighbour) becomes `colour`.
void Outline(Canvas& c, Rgba colour);
// Clear pixels take the colour of `colour` (still clear), so filtering never
// pulls a bright fringe into the edges.
void TintClear(Canvas& c, Rgba colour);

}  // namespace assetgen
