// DrawImage: bilinear enlargement about the top-left corner with the alpha test at 128,
// and the cache for whole-numbered positions giving exactly the general path's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "image_fixtures.h"
#include "platform.h"
#include "raster.h"

namespace {

// The frame is filled with this colour before each draw, so any pixel that differs from it was
// written by that draw.
constexpr uint32_t kBackground = 0xFF123456u;

// This copies the whole kWidth * kHeight frame so that two draws can be compared as vectors.
std::vector<uint32_t> Frame() {
  return {raster::Frame(), raster::Frame() + raster::kWidth * raster::kHeight};
}

void FillFrame(uint32_t pixel) {
  std::fill(raster::Frame(), raster::Frame() + raster::kWidth * raster::kHeight, pixel);
}

// The frame is row-major and At has no bounds check, so callers pass only on-stage coordinates.
uint32_t At(int x, int y) { return raster::Frame()[y * raster::kWidth + x]; }

// The scale set by SetScale outlives a test, so it is reset to 1, 1 on both sides of each test to
// keep scales from leaking between tests.
class Raster : public testing::Test {
 protected:
  void SetUp() override { SetScale(1, 1); }
  void TearDown() override { SetScale(1, 1); }

  // Cells are written side by side in one row, width * cells wide, and loaded from cell 0. Each
  // call gets a new file name because a repeated path and layout return the first loaded image
  // without reading again. EXPECT_NE is used rather than ASSERT_NE because this function returns a
  // value.
  int Load(int width, int height, const std::vector<uint32_t>& pixels, int cells = 1) {
    const std::string file = dir.File("image" + std::to_string(files++) + ".png");
    image_fixtures::WriteRgbaPng(file, width * cells, height, pixels);
    const int image = LoadAnimImage(file, width, height, 0, cells, -1);
    EXPECT_NE(image, 0) << LoadError();
    return image;
  }

  // Two 23 x 32 cells: a soft-edged disc over a colour ramp, and a ring with holes.
  int Sprite() {
    std::vector<uint32_t> pixels(46 * 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 46; ++x) {
        const int cx = x % 23;
        // This is the distance from the cell centre at (11, 15.5).
        const double d = std::hypot(cx - 11.0, y - 15.5);
        // In the first cell, alpha falls by 90 per pixel of distance: d = 10 gives 180 and d = 11
        // gives 90, so it crosses 128 between them. In the second cell, rings 2 pixels wide
        // alternate between opaque and clear by floor(d) % 4.
        const int alpha = x < 23 ? std::clamp(static_cast<int>((12 - d) * 90), 0, 255)
                                 : (static_cast<int>(d) % 4 < 2 ? 255 : 0);
        // Red follows the column within the cell and green follows the row. Blue follows x across
        // the whole strip, so the two cells differ even where their alpha matches.
        pixels[y * 46 + x] = uint32_t(alpha) << 24 | (cx * 11) << 16 | (y * 8) << 8 | (x * 5 & 255);
      }
    }
    return Load(23, 32, pixels, 2);
  }

  image_fixtures::TempDir dir;
  int files = 0;
};

TEST_F(Raster, CachedAndGeneralPathsGiveTheSamePixels) {
  const int sprite = Sprite();
  const images::Image& image = *images::Find(sprite);
  // In turn each axis changes alone, so a cache that misses either keeps stale cells.
  const float scales[][2] = {{1.0f, 1.0f}, {1.4f, 1.4f}, {1.4f, 2.0f}, {2.0f, 2.0f},
                             {0.6f, 0.6f}, {3.3f, 1.4f}, {1.4f, 1.4f}};
  // These positions include a sprite cut off at the right and bottom (630, 480) and ones hanging
  // over the left and top, so clipped draws are compared too.
  const int positions[][2] = {{0, 0}, {10, 20}, {-8, -12}, {630, 480}, {-10, 5}, {620, -10}};
  for (const auto& scale : scales) {
    SetScale(scale[0], scale[1]);
    for (int cell = 0; cell < 2; ++cell) {
      for (const auto& p : positions) {
        FillFrame(kBackground);
        DrawImage(sprite, static_cast<float>(p[0]), static_cast<float>(p[1]), cell);
        const std::vector<uint32_t> cached = Frame();
        FillFrame(kBackground);
        raster::DrawCellFiltered(image, cell, static_cast<float>(p[0]), static_cast<float>(p[1]));
        ASSERT_EQ(cached, Frame()) << "scale " << scale[0] << "," << scale[1] << " cell " << cell
                                   << " at " << p[0] << "," << p[1];
        // Something must show, or the comparison above would be two background frames.
        ASSERT_NE(cached, std::vector<uint32_t>(cached.size(), kBackground))
            << "nothing drawn at scale " << scale[0] << "," << scale[1] << " cell " << cell
            << " at " << p[0] << "," << p[1];
      }
    }
  }
}

// At scale 1, alpha 0x80 and 0xC0 are copied as fully opaque pixels, while 0x7F and 0x00 leave the
// background. Black with alpha 255 stays, because the file has an alpha channel.
TEST_F(Raster, ScaleOneCopiesPixelsWithAlphaFrom128) {
  const std::vector<uint32_t> pixels = {0xFF102030, 0x80405060, 0x7F708090,
                                        0x00FFFFFF, 0xFF000000, 0xC0010203};
  const int image = Load(3, 2, pixels);
  FillFrame(kBackground);
  DrawImage(image, 5, 7, 0);
  const uint32_t expected[] = {0xFF102030,  0xFF405060, kBackground,
                               kBackground, 0xFF000000, 0xFF010203};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(5 + i % 3, 7 + i / 3), expected[i]) << "pixel " << i;
  // Just left of the first row and just right of the second row, the picture covers exactly the 3
  // x 2 stage pixels at (5, 7).
  EXPECT_EQ(At(4, 7), kBackground);
  EXPECT_EQ(At(8, 8), kBackground);
}

// Enlarged, a pixel is filtered and shows from a blended alpha of exactly 128: a uniform
// alpha of 128 at 1.4, or 255 beside 1 halfway between them at 2.5 (255 beside 0 is 127.5).
TEST_F(Raster, EnlargedPixelsShowFromAFilteredAlphaOf128) {
  const struct {
    std::vector<uint32_t> pixels;  // a row
    float scale;
    int x;  // the stage pixel looked at, drawn at (0, 0)
    uint32_t shown;
  } cases[] = {{{0x80402010, 0x80402010}, 1.4f, 1, 0xFF402010},
               {{0x7F402010, 0x7F402010}, 1.4f, 1, kBackground},
               {{0xFF402010, 0x01402010}, 2.5f, 2, 0xFF402010},
               {{0xFF402010, 0x00402010}, 2.5f, 2, kBackground}};
  for (const auto& c : cases) {
    const int image = Load(static_cast<int>(c.pixels.size()), 1, c.pixels);
    // In the third case, stage pixel 2 has its centre at 2.5, which at scale 2.5 falls at 1.0 in
    // the row. That is halfway between source centres 0.5 and 1.5, so the alphas blend to (255 +
    // 1) / 2 = 128.
    SetScale(c.scale, c.scale);
    FillFrame(kBackground);
    DrawImage(image, 0, 0, 0);
    EXPECT_EQ(At(c.x, 0), c.shown) << std::hex << c.pixels[0] << " " << c.pixels[1];
  }
}

// Weights come in 1/256 steps; colours are weighted by alpha, so a transparent
// neighbour never darkens an edge.
TEST_F(Raster, FilteringBlendsNeighboursByTheirAlpha) {
  const int red_blue = Load(2, 1, {0xFFFF0000, 0xFF0000FF});
  const int white_clear = Load(2, 1, {0xFFFFFFFF, 0x00000000});
  // At scale 4 the two pixels cover 8 x 4 stage pixels.
  SetScale(4, 4);
  FillFrame(kBackground);
  DrawImage(red_blue, 0, 0, 0);
  DrawImage(white_clear, 0, 10, 0);
  // Stage x = 2 has its centre at 2.5 / 4 = 0.625, an eighth of the way from red to blue. That
  // gives a weight of 32 / 256 blue: red 255 * 224 / 256 is about 0xDF and blue about 0x20. The
  // outer two columns on each side lie past the source centres and stay pure.
  const uint32_t blend[8] = {0xFFFF0000, 0xFFFF0000, 0xFFDF0020, 0xFF9F0060,
                             0xFF60009F, 0xFF2000DF, 0xFF0000FF, 0xFF0000FF};
  // White keeps full brightness wherever it shows, and its alpha drops below 128 from x = 4 on,
  // leaving the background there.
  const uint32_t edge[8] = {0xFFFFFFFF,  0xFFFFFFFF,  0xFFFFFFFF,  0xFFFFFFFF,
                            kBackground, kBackground, kBackground, kBackground};
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(At(x, y), blend[x]) << x << "," << y;
      EXPECT_EQ(At(x, 10 + y), edge[x]) << x << "," << 10 + y;
    }
  }
  // Nothing is drawn beyond the 8 x 4 enlarged cell.
  EXPECT_EQ(At(8, 0), kBackground);
  EXPECT_EQ(At(0, 4), kBackground);
}

// A pixel shows when its centre lies in the enlarged cell: 23 x 32 at 1.4 is 32.2 x 44.8.
TEST_F(Raster, EnlargedCellCoversThePixelsWhoseCentresItHolds) {
  const int block = Load(23, 32, std::vector<uint32_t>(23 * 32, 0xFFFFFFFFu));
  SetScale(1.4f, 1.4f);
  struct Case {
    float x, y;
    int left, top, right, bottom;  // lit pixels [left, right) x [top, bottom)
  };
  // At (100, 100) the cell spans [100, 132.2) x [100, 144.8), so pixel centres 100.5 to 131.5 and
  // 100.5 to 144.5 light columns 100..131 and rows 100..144. At (100.6, 99.2), x runs to 132.8,
  // giving columns 101..132. At (-10, -20) the cell is clipped to 22 x 25.
  const Case cases[] = {{100, 100, 100, 100, 132, 145},
                        {100.2f, 100, 100, 100, 132, 145},
                        {100.6f, 99.2f, 101, 99, 133, 144},
                        {-10, -20, 0, 0, 22, 25}};
  for (const Case& c : cases) {
    FillFrame(kBackground);
    DrawImage(block, c.x, c.y, 0);
    int left = raster::kWidth, top = raster::kHeight, right = 0, bottom = 0, lit = 0;
    for (int y = 0; y < raster::kHeight; ++y) {
      for (int x = 0; x < raster::kWidth; ++x) {
        if (At(x, y) == kBackground) continue;
        ++lit;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
    }
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}),
              std::vector<int>({c.left, c.top, c.right, c.bottom}))
        << "at " << c.x << "," << c.y;
    // The lit count equals the box area, so the enlarged solid block has no holes.
    EXPECT_EQ(lit, (right - left) * (bottom - top)) << "a solid block stays solid";
  }
}

TEST_F(Raster, NothingIsDrawnOffTheStageOrForBadArguments) {
  const int sprite = Sprite();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // At 1.4 the sprite is 32.2 x 44.8, so -33 and -46 leave it wholly off the left and top. The
  // list also covers huge values, NaN and infinities.
  const float places[][2] = {{640, 0},       {0, 500},    {-33, 0},    {0, -46},   {640.5f, 3.5f},
                             {2.5f, 500.5f}, {-33.5f, 2}, {3, -45.5f}, {-1e9f, 5}, {1e9f, 5},
                             {3e38f, 3e38f}, {nan, 0},    {0, inf},    {-inf, 0}};
  SetScale(1.4f, 1.4f);
  FillFrame(kBackground);
  for (const auto& p : places) DrawImage(sprite, p[0], p[1], 0);
  // The sprite has cells 0 and 1 only, and handles 0 and 9999 name no image, so none of these
  // draws may change the frame.
  DrawImage(sprite, 10, 10, 2);
  DrawImage(sprite, 10, 10, -1);
  DrawImage(0, 10, 10, 0);
  DrawImage(9999, 10, 10, 0);
  // A zero, negative, NaN or infinite horizontal scale must not draw, at either a whole-numbered
  // or a fractional position.
  for (const float scale : {0.0f, -1.4f, nan, inf}) {
    SetScale(scale, 1.4f);
    DrawImage(sprite, 10, 10, 0);
    DrawImage(sprite, 10.5f, 10, 0);
  }
  EXPECT_EQ(Frame(), std::vector<uint32_t>(raster::kWidth * raster::kHeight, kBackground));
  // Cls fills the whole frame with opaque black.
  Cls();
  EXPECT_EQ(Frame(), std::vector<uint32_t>(raster::kWidth * raster::kHeight, 0xFF000000u));
}

}  // namespace
