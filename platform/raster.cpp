// Drawing images into the software frame: cells enlarged about their top-left corner
// with bilinear filtering, then shown only where the filtered alpha reaches 128.
#include "raster.h"
#include "backend.h"
#include "platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace raster {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr float kCachedPositionLimit = 1 << 20;
constexpr double kMaxCachedPixels = 1 << 21;  // larger enlargements take the general path
constexpr int kShortCell = 64;                // pixels wide at most for the inline copy

uint32_t frame[kWidth * kHeight];
float scale_x = 1.0f;
float scale_y = 1.0f;

bool ScaleUsable() {
  return scale_x > 0.0f && scale_y > 0.0f && std::isfinite(scale_x) && std::isfinite(scale_y);
}

// One stage pixel of a cell, its centre (tx, ty) pixels right of and below the anchor.
// Integer weights of 1/256 and alpha-weighted colour, so every machine gets the same
// bits and transparent neighbours do not darken the edges.
bool FilteredPixel(const images::Image& image, const uint32_t* cell, float tx, float ty,
                   uint32_t* out) {
  const int w = image.cell_width;
  const int h = image.cell_height;
  const int u = static_cast<int>(std::floor((tx / scale_x - 0.5f) * 256.0f));
  const int v = static_cast<int>(std::floor((ty / scale_y - 0.5f) * 256.0f));
  const int fx = u & 255;
  const int fy = v & 255;
  const int c0 = std::clamp(u >> 8, 0, w - 1);
  const int c1 = std::clamp((u >> 8) + 1, 0, w - 1);
  const int r0 = std::clamp(v >> 8, 0, h - 1);
  const int r1 = std::clamp((v >> 8) + 1, 0, h - 1);
  if (fx == 0 && fy == 0) {  // on a source pixel exactly, as at scale 1: a plain copy
    const uint32_t p = cell[r0 * w + c0];
    if (!images::Opaque(p)) return false;
    *out = kBlack | p;
    return true;
  }
  const uint32_t samples[4] = {cell[r0 * w + c0], cell[r0 * w + c1], cell[r1 * w + c0],
                               cell[r1 * w + c1]};
  const uint32_t weights[4] = {uint32_t((256 - fx) * (256 - fy)), uint32_t(fx * (256 - fy)),
                               uint32_t((256 - fx) * fy), uint32_t(fx * fy)};
  // The sums fit 32 bits: 65536 x 255 x 255 plus half of 65536 x 255 is below 2^32.
  uint32_t alpha = 0, red = 0, green = 0, blue = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t weight = weights[k] * (samples[k] >> 24);
    alpha += weight;
    red += weight * ((samples[k] >> 16) & 255);
    green += weight * ((samples[k] >> 8) & 255);
    blue += weight * (samples[k] & 255);
  }
  if (alpha < (128u << 16)) return false;
  const uint32_t half = alpha / 2;
  *out = kBlack | (red + half) / alpha << 16 | (green + half) / alpha << 8 | (blue + half) / alpha;
  return true;
}

// A stage pixel belongs to the enlarged cell when its centre lies inside it.
bool Inside(float t, float extent) { return t >= 0.0f && t < extent; }

// Along one axis: some pixel of [0, stage) may have its centre inside [at, at + extent).
// The centres' offsets from `at` only grow along the axis, so it is enough that the last
// one is not before the cell and the first one not past it.
bool Reaches(float at, float extent, int stage) {
  return (static_cast<float>(stage - 1) + 0.5f) - at >= 0.0f && 0.5f - at < extent;
}

// The enlarged cell for one scale, kept as runs of visible pixels per row.
struct Span {
  int dx;
  int length;
  uint32_t first;  // index of its first colour in `colors`
};
struct EnlargedCell {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> row_spans;  // spans of row dy: row_spans[dy] to row_spans[dy + 1]
  std::vector<Span> spans;
  std::vector<uint32_t> colors;
};
struct ImageCache {
  float scale_x = 0.0f;
  float scale_y = 0.0f;
  std::vector<std::unique_ptr<EnlargedCell>> cells;
};
std::vector<ImageCache> caches;  // index = image handle - 1

// How many pixel centres from the anchor on lie inside the enlarged extent.
int EnlargedExtent(float extent) {
  int n = 0;
  while (Inside(static_cast<float>(n) + 0.5f, extent)) ++n;
  return n;
}

std::unique_ptr<EnlargedCell> Enlarge(const images::Image& image, int cell) {
  const float ex = static_cast<float>(image.cell_width) * scale_x;
  const float ey = static_cast<float>(image.cell_height) * scale_y;
  if ((double{ex} + 1) * (double{ey} + 1) > kMaxCachedPixels) return nullptr;
  auto enlarged = std::make_unique<EnlargedCell>();
  enlarged->width = EnlargedExtent(ex);
  enlarged->height = EnlargedExtent(ey);
  const uint32_t* pixels = image.Cell(cell);
  for (int dy = 0; dy < enlarged->height; ++dy) {
    enlarged->row_spans.push_back(static_cast<uint32_t>(enlarged->spans.size()));
    const float ty = static_cast<float>(dy) + 0.5f;
    bool in_span = false;
    for (int dx = 0; dx < enlarged->width; ++dx) {
      uint32_t color;
      const float tx = static_cast<float>(dx) + 0.5f;
      const bool shows = FilteredPixel(image, pixels, tx, ty, &color);
      if (shows && !in_span) {
        enlarged->spans.push_back(Span{dx, 0, static_cast<uint32_t>(enlarged->colors.size())});
      }
      if (shows) {
        enlarged->colors.push_back(color);
        ++enlarged->spans.back().length;
      }
      in_span = shows;
    }
  }
  enlarged->row_spans.push_back(static_cast<uint32_t>(enlarged->spans.size()));
  return enlarged;
}

const EnlargedCell* Cached(int handle, const images::Image& image, int cell) {
  if (static_cast<size_t>(handle) > caches.size()) caches.resize(handle);
  ImageCache& cache = caches[handle - 1];
  if (cache.scale_x != scale_x || cache.scale_y != scale_y) {
    cache.cells.clear();
    cache.scale_x = scale_x;
    cache.scale_y = scale_y;
  }
  cache.cells.resize(image.cell_count);
  if (!cache.cells[cell]) cache.cells[cell] = Enlarge(image, cell);
  return cache.cells[cell].get();
}

// A sprite row holds a run or two of a dozen pixels, too short to pay for a call to
// memcpy: whole 16-byte moves, the last one ending flush with the run. Forced inline, as
// a call per run would cost about what the copy does.
[[gnu::always_inline]] inline void CopyShortRun(uint32_t* to, const uint32_t* from, int n) {
  if (n < 4) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (int i = 0; i < n - 4; i += 4) std::memcpy(to + i, from + i, 16);
  std::memcpy(to + n - 4, from + n - 4, 16);
}

// The background's rows are long runs, which memcpy moves faster.
void CopyLongRun(uint32_t* to, const uint32_t* from, int n) {
  std::memcpy(to, from, sizeof(uint32_t) * n);
}

// Nearly every sprite drawn lies wholly on the stage: its runs are copied without clipping.
template <void (*Copy)(uint32_t*, const uint32_t*, int)>
void BlitInside(const EnlargedCell& enlarged, int x, int y) {
  uint32_t* row = frame + y * kWidth + x;
  const uint32_t* colors = enlarged.colors.data();
  const Span* span = enlarged.spans.data();
  for (int dy = 0; dy < enlarged.height; ++dy, row += kWidth) {
    const Span* end = enlarged.spans.data() + enlarged.row_spans[dy + 1];
    for (; span < end; ++span) Copy(row + span->dx, colors + span->first, span->length);
  }
}

template <void (*Copy)(uint32_t*, const uint32_t*, int)>
void BlitClipped(const EnlargedCell& enlarged, int x, int y) {
  const int dy_end = std::min(enlarged.height, kHeight - y);
  const int lo = -x;
  const int hi = kWidth - x;
  for (int dy = std::max(0, -y); dy < dy_end; ++dy) {
    uint32_t* row = frame + (y + dy) * kWidth;
    for (uint32_t s = enlarged.row_spans[dy]; s < enlarged.row_spans[dy + 1]; ++s) {
      const Span& span = enlarged.spans[s];
      const int a = std::max(span.dx, lo);
      const int b = std::min(span.dx + span.length, hi);
      if (a < b) Copy(row + (x + a), enlarged.colors.data() + span.first + (a - span.dx), b - a);
    }
  }
}

template <void (*Copy)(uint32_t*, const uint32_t*, int)>
void BlitWith(const EnlargedCell& enlarged, int x, int y) {
  if (x >= 0 && y >= 0 && x <= kWidth - enlarged.width && y <= kHeight - enlarged.height) {
    BlitInside<Copy>(enlarged, x, y);
  } else {
    BlitClipped<Copy>(enlarged, x, y);
  }
}

// No run is wider than its cell, so the cell's width picks the copy for all its runs.
void Blit(const EnlargedCell& enlarged, int x, int y) {
  if (enlarged.width <= kShortCell) {
    BlitWith<CopyShortRun>(enlarged, x, y);
  } else {
    BlitWith<CopyLongRun>(enlarged, x, y);
  }
}

}  // namespace

uint32_t* Frame() { return frame; }
float ScaleX() { return scale_x; }
float ScaleY() { return scale_y; }

bool TouchesStage(const images::Image& image, float x, float y) {
  return Reaches(x, static_cast<float>(image.cell_width) * scale_x, kWidth) &&
         Reaches(y, static_cast<float>(image.cell_height) * scale_y, kHeight);
}

void DrawCellFiltered(const images::Image& image, int cell, float x, float y) {
  if (!ScaleUsable() || !std::isfinite(x) || !std::isfinite(y)) return;
  const float ex = static_cast<float>(image.cell_width) * scale_x;
  const float ey = static_cast<float>(image.cell_height) * scale_y;
  const int px0 = static_cast<int>(std::clamp<double>(std::floor(x) - 1, 0, kWidth));
  const int px1 = static_cast<int>(std::clamp<double>(std::ceil(double{x} + ex) + 1, 0, kWidth));
  const int py0 = static_cast<int>(std::clamp<double>(std::floor(y) - 1, 0, kHeight));
  const int py1 = static_cast<int>(std::clamp<double>(std::ceil(double{y} + ey) + 1, 0, kHeight));
  const uint32_t* pixels = image.Cell(cell);
  for (int py = py0; py < py1; ++py) {
    const float ty = (static_cast<float>(py) + 0.5f) - y;
    if (!Inside(ty, ey)) continue;
    for (int px = px0; px < px1; ++px) {
      const float tx = (static_cast<float>(px) + 0.5f) - x;
      if (Inside(tx, ex)) FilteredPixel(image, pixels, tx, ty, &frame[py * kWidth + px]);
    }
  }
}

}  // namespace raster

void Cls() { std::fill(std::begin(raster::frame), std::end(raster::frame), raster::kBlack); }

void SetScale(float sx, float sy) {
  raster::scale_x = sx;
  raster::scale_y = sy;
}

void DrawImage(int image, float x, float y, int cell) {
  const images::Image* found = images::Find(image);
  static const std::string kNoFile;
  backend::NoteImage(found ? found->file : kNoFile, x, y, cell, raster::scale_x, raster::scale_y);
  if (!found || !found->HasCell(cell)) return;
  // Half the crowd of a long game walks off the stage: skip it before any row is walked.
  if (!raster::TouchesStage(*found, x, y)) return;
  using raster::kCachedPositionLimit;
  const bool whole = x == std::trunc(x) && y == std::trunc(y) &&
                     std::fabs(x) < kCachedPositionLimit && std::fabs(y) < kCachedPositionLimit;
  if (whole && raster::ScaleUsable()) {
    if (const raster::EnlargedCell* enlarged = raster::Cached(image, *found, cell)) {
      raster::Blit(*enlarged, static_cast<int>(x), static_cast<int>(y));
      return;
    }
  }
  raster::DrawCellFiltered(*found, cell, x, y);
}
