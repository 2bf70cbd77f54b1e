// Drawing operations on the in-memory RGBA picture.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

// Every pixel starts as `fill`, which defaults to fully clear. The pixel count is multiplied in
// size_t rather than int.
Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

// Writes outside the picture are dropped, so every drawing routine below may run past the edges.
// At, by contrast, does no bounds check.
void Canvas::Put(int x, int y, Rgba c) {
  if (Inside(x, y)) At(x, y) = c;
}

void FillRect(Canvas& c, int x, int y, int w, int h, Rgba colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) c.Put(i, j, colour);
}

// A pixel is filled when its centre falls inside the ellipse, scanning the bounding box from floor
// to ceil. For cx = 22, rx = 10.5, x runs from 11 to 33.
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) c.Put(x, y, colour);
    }
  }
}

// Each row's centre line py is cut against every edge, xy holding flat x, y pairs. The half-open
// test counts a shared vertex once and ignores horizontal edges. Sorted cuts are then filled
// pairwise, giving the even-odd rule.
void FillPolygon(Canvas& c, const std::vector<float>& xy, Rgba colour) {
  size_t n = xy.size() / 2;
  for (int y = 0; y < c.height; ++y) {
    float py = y + 0.5f;
    std::vector<float> cuts;
    for (size_t i = 0; i < n; ++i) {
      float x0 = xy[2 * i], y0 = xy[2 * i + 1];
      float x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
      if ((y0 <= py) != (y1 <= py)) cuts.push_back(x0 + (py - y0) / (y1 - y0) * (x1 - x0));
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
      // This fills every pixel whose centre lies in [cuts[k], cuts[k + 1]). For cuts 3.2 and 7.9,
      // x starts at ceil(2.7) = 3 and stops after 7, since 8.5 is not below 7.9.
      for (int x = int(std::ceil(cuts[k] - 0.5f)); x + 0.5f < cuts[k + 1]; ++x) c.Put(x, y, colour);
    }
  }
}

// Uses Bresenham's error term, with dy kept negative. Both endpoints are drawn, and a zero-length
// line puts one pixel.
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, Rgba colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  while (true) {
    c.Put(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// Any nonzero alpha copies the whole pixel without blending. Parts landing off dst are clipped by
// Put.
void Blit(Canvas& dst, const Canvas& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i)
      if (src.At(i, j).a != 0) dst.Put(x + i, y + j, src.At(i, j));
}

Canvas Mirror(const Canvas& src) {
  Canvas out(src.width, src.height);
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) out.At(src.width - 1 - i, j) = src.At(i, j);
  return out;
}

// Each source pixel becomes a factor x factor block; with factor 2, out(5, 3) reads src(2, 1).
Canvas ScaleNearest(const Canvas& src, int factor) {
  Canvas out(src.width * factor, src.height * factor);
  for (int j = 0; j < out.height; ++j)
    for (int i = 0; i < out.width; ++i) out.At(i, j) = src.At(i / factor, j / factor);
  return out;
}

void Outline(Canvas& c, Rgba colour) {
  // The test reads this snapshot, so outline pixels set during the pass never count as solid.
  // Without it, the outline would spread across the whole clear area.
  Canvas before = c;
  auto solid = [&](int x, int y) { return before.Inside(x, y) && before.At(x, y).a != 0; };
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (solid(x, y)) continue;
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
        c.At(x, y) = colour;
    }
  }
}

// Only pixels with alpha exactly 0 change, and they keep alpha 0.
void TintClear(Canvas& c, Rgba colour) {
  for (Rgba& p : c.pixels)
    if (p.a == 0) p = Rgba{colour.r, colour.g, colour.b, 0};
}

}  // namespace assetgen
