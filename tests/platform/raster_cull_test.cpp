// Cells off the stage are turned down before drawing: the test that turns them down and the
// pixels drawn next to every edge, which must be exactly those of the unculled general path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "image_fixtures.h"
#include "platform.h"
#include "raster.h"

namespace {

constexpr uint32_t kBackground = 0xFF123456u;
constexpr int kCellWidth = 23;
constexpr int kCellHeight = 32;

std::vector<uint32_t> Frame() {
  return {raster::Frame(), raster::Frame() + raster::kWidth * raster::kHeight};
}

void FillFrame(uint32_t pixel) {
  std::fill(raster::Frame(), raster::Frame() + raster::kWidth * raster::kHeight, pixel);
}

class RasterCull : public testing::Test {
 protected:
  void SetUp() override {
    SetScale(1, 1);
    // Opaque to its border, so a pixel lost at any edge of the cell shows; a colour ramp,
    // so a pixel from the wrong place shows too.
    std::vector<uint32_t> pixels(kCellWidth * kCellHeight);
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        pixels[y * kCellWidth + x] = 0xFF000000u | (x * 11) << 16 | (y * 8) << 8 | 0x40;
      }
    }
    const std::string file = dir.File("block.png");
    image_fixtures::WriteRgbaPng(file, kCellWidth, kCellHeight, pixels);
    block = LoadAnimImage(file, kCellWidth, kCellHeight, 0, 1, -1);
    ASSERT_NE(block, 0) << LoadError();
  }
  void TearDown() override { SetScale(1, 1); }

  image_fixtures::TempDir dir;
  int block = 0;
};

// The cell is 23 x 32, so 32 x 45 pixels at 1.4 (32.2 x 44.8 before the centre rule).
TEST_F(RasterCull, TurnsDownExactlyTheCellsThatShowNoPixel) {
  struct Case {
    float scale, x, y;
    bool touches;
  };
  const Case cases[] = {
      // At each edge from outside, and one pixel in from it.
      {1.0f, 640, 100, false},
      {1.0f, 639, 100, true},
      {1.0f, -23, 100, false},
      {1.0f, -22, 100, true},
      {1.0f, 100, 500, false},
      {1.0f, 100, 499, true},
      {1.0f, 100, -32, false},
      {1.0f, 100, -31, true},
      {1.4f, 640, 100, false},
      {1.4f, 639, 100, true},
      {1.4f, -32, 100, false},
      {1.4f, -31, 100, true},
      {1.4f, 100, 500, false},
      {1.4f, 100, 499, true},
      {1.4f, 100, -45, false},
      {1.4f, 100, -44, true},
      // Fractional: the last pixel's centre just inside the cell, or just outside it.
      {1.0f, 639.5f, 100, true},
      {1.0f, 639.6f, 100, false},
      {1.0f, -22.4f, 100, true},
      {1.0f, -22.5f, 100, false},
      {1.4f, -31.6f, 100, true},
      {1.4f, -31.8f, 100, false},
      {1.4f, 100, 499.5f, true},
      {1.4f, 100, 499.6f, false},
      {1.4f, 100, -44.2f, true},
      {1.4f, 100, -44.4f, false},
      // Corners: off by one axis is off.
      {1.4f, -31, -44, true},
      {1.4f, -32, -44, false},
      {1.4f, 639, 499, true},
      {1.4f, 639, 500, false},
      {1.4f, -1e9f, 100, false},
      {1.4f, 1e9f, 100, false},
      {1.4f, 300, 200, true}};
  const images::Image& image = *images::Find(block);
  for (const Case& c : cases) {
    SetScale(c.scale, c.scale);
    EXPECT_EQ(raster::TouchesStage(image, c.x, c.y), c.touches)
        << "scale " << c.scale << " at " << c.x << "," << c.y;
  }
}

// One walk of the cell across an edge: the edge's name, its start and its quarter-pixel step.
struct Walk {
  const char* edge;
  float x, y, dx, dy;
};

// Across each side and the two corners, from wholly off the stage at this scale.
std::vector<Walk> Walks(float scale) {
  const float w = kCellWidth * scale;
  const float h = kCellHeight * scale;
  return {{"left", -w - 2, 200, 0.25f, 0},
          {"right", 642, 200, -0.25f, 0},
          {"top", 300, -h - 2, 0, 0.25f},
          {"bottom", 300, 502, 0, -0.25f},
          {"top_left", -w - 2, -h - 2, 0.25f, 0.25f},
          {"bottom_right", 642, 502, -0.25f, -0.25f}};
}

// A scale and the number of one of its walks: each walk is a test of its own, so that the
// walks, long under the sanitizers, run side by side.
class RasterCullWalk : public RasterCull,
                       public testing::WithParamInterface<std::tuple<float, int>> {};

// Positions walked in quarter pixels from off the stage, across the edge, to wholly on it:
// whatever DrawImage turns down or draws, the frame equals the one the general path draws
// without the early exit.
TEST_P(RasterCullWalk, DrawsEveryPixelThatShowsAcrossTheEdge) {
  const images::Image& image = *images::Find(block);
  const auto [scale, which] = GetParam();
  SetScale(scale, scale);
  const Walk walk = Walks(scale)[which];
  const int steps = static_cast<int>(4 * (std::max(kCellWidth * scale, kCellHeight * scale) + 6));
  int drawn = 0;
  for (int step = 0; step <= steps; ++step) {
    const float x = walk.x + walk.dx * static_cast<float>(step);
    const float y = walk.y + walk.dy * static_cast<float>(step);
    FillFrame(kBackground);
    raster::DrawCellFiltered(image, 0, x, y);
    const std::vector<uint32_t> reference = Frame();
    FillFrame(kBackground);
    DrawImage(block, x, y, 0);
    ASSERT_EQ(Frame(), reference) << walk.edge << " edge, scale " << scale << " at " << x << ","
                                  << y;
    drawn += std::any_of(reference.begin(), reference.end(),
                         [](uint32_t p) { return p != kBackground; });
  }
  // The walk must cross the edge: positions drawing nothing and positions drawing.
  EXPECT_GT(drawn, 0) << walk.edge << " edge, scale " << scale;
  EXPECT_LT(drawn, steps + 1) << walk.edge << " edge, scale " << scale;
}

INSTANTIATE_TEST_SUITE_P(EachEdge, RasterCullWalk,
                         testing::Combine(testing::Values(1.0f, 1.4f), testing::Range(0, 6)),
                         [](const testing::TestParamInfo<std::tuple<float, int>>& info) {
                           const float scale = std::get<0>(info.param);
                           return std::string(Walks(scale)[std::get<1>(info.param)].edge) +
                                  (scale == 1.0f ? "_scale1" : "_scale1_4");
                         });

}  // namespace
