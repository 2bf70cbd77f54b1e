// DrawText: white 8 x 16 glyphs, enlarged without filtering, the pen moving 8 pixels
// times the scale per character of the font, space included; other codes are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform.h"
#include "raster.h"

namespace {

std::vector<uint32_t> Frame() {
  return {raster::Frame(), raster::Frame() + raster::kWidth * raster::kHeight};
}

uint32_t At(int x, int y) { return raster::Frame()[y * raster::kWidth + x]; }

// "" when two frames agree, else how many pixels differ and where the first one is.
std::string Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::size_t count = 0, first = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] == b[i]) continue;
    ++count;
    first = i;
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at (" +
         std::to_string(first % raster::kWidth) + ", " + std::to_string(first / raster::kWidth) +
         ")";
}

class Font : public testing::Test {
 protected:
  void SetUp() override { SetScale(1, 1); }
  void TearDown() override { SetScale(1, 1); }
};

// Each text against its drawn characters placed apart, at the pen cell each should take.
TEST_F(Font, PenMovesEightPixelsTimesTheScaleForEveryCodeOfTheFont) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, int>> apart;
  } cases[] = {
      {"codes outside the font leave the pen",
       "A\x01\nB\xC3\xA9\x80\xFF"
       "c",
       {{"A", 0}, {"B", 1}, {"c", 2}}},
      {"a space is blank and moves the pen", "A B", {{"A", 0}, {"B", 2}}},
      {"so do leading spaces", "  c", {{"c", 2}}},
  };
  for (const auto& c : cases) {
    for (const float scale : {1.0f, 1.4f, 2.0f}) {
      SetScale(scale, scale);
      Cls();
      for (const auto& [piece, cell] : c.apart) DrawText(piece, 3.5f + cell * 8 * scale, 7);
      const std::vector<uint32_t> apart = Frame();
      Cls();
      DrawText(c.text, 3.5f, 7);
      EXPECT_EQ(Differences(Frame(), apart), "") << c.what << ", scale " << scale;
    }
  }
}

// Ten bars at 1.4: cells of 11.2 x 22.4, so the tenth starts at 100.8 and its bar
// (glyph column 3, rows 3 to 13) lands on stage column 105 and rows 4 to 19.
TEST_F(Font, TenBarsAtOnePointFourSpanElevenPointTwoEach) {
  SetScale(1.4f, 1.4f);
  Cls();
  DrawText("||||||||||", 0, 0);
  int left = raster::kWidth, right = 0, top = raster::kHeight, bottom = 0;
  std::set<uint32_t> colors;
  for (int y = 0; y < raster::kHeight; ++y) {
    for (int x = 0; x < raster::kWidth; ++x) {
      colors.insert(At(x, y));
      if (At(x, y) == 0xFF000000u) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(std::vector<int>({left, right, top, bottom}), std::vector<int>({4, 105, 4, 19}));
  EXPECT_EQ(colors, (std::set<uint32_t>{0xFF000000u, 0xFFFFFFFFu}));
}

// Each glyph pixel becomes a whole block: no filtering, no partial pixels.
TEST_F(Font, WholeScalesEnlargeEveryGlyphPixelToABlock) {
  const std::string text = "Tracts left: 10";
  Cls();
  DrawText(text, 1, 2);
  const std::vector<uint32_t> small = Frame();
  SetScale(3, 2);
  Cls();
  DrawText(text, 1, 2);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 8 * 3 * static_cast<int>(text.size()); ++x) {
      const uint32_t expected = small[(2 + (y / 2)) * raster::kWidth + 1 + x / 3];
      ASSERT_EQ(At(1 + x, 2 + y), expected) << x << "," << y;
    }
  }
}

TEST_F(Font, EveryCodeHasItsOwnGlyphAndSpaceIsBlank) {
  std::set<std::vector<uint32_t>> seen;
  for (int code = 32; code <= 127; ++code) {
    Cls();
    DrawText(std::string(1, static_cast<char>(code)), 0, 0);
    std::vector<uint32_t> cell;
    for (int y = 0; y < 16; ++y)
      cell.insert(cell.end(), raster::Frame() + y * raster::kWidth,
                  raster::Frame() + y * raster::kWidth + 8);
    const bool blank =
        std::all_of(cell.begin(), cell.end(), [](uint32_t p) { return p == 0xFF000000u; });
    EXPECT_EQ(blank, code == 32) << code;
    EXPECT_TRUE(seen.insert(cell).second) << "code " << code << " looks like another";
  }
}

TEST_F(Font, TextOffTheStageIsClipped) {
  SetScale(1.4f, 1.4f);
  Cls();
  DrawText(std::string(200, 'W'), -30, 490);
  DrawText("HUD", 630, -10);
  DrawText("gone", -1e9f, 10);
  DrawText("gone", 10, 1e9f);
  const uint32_t* bottom_row = raster::Frame() + 499 * raster::kWidth;
  EXPECT_NE(std::count(bottom_row, bottom_row + raster::kWidth, 0xFFFFFFFFu), 0);
  EXPECT_EQ(At(639, 0), 0xFFFFFFFFu);
}

}  // namespace
