// ImagesCollide: covered pixels run from the leading edge to the truncated trailing edge
// of each enlarged cell, and a contact needs alpha of at least 128 in both at one pixel.
#include <gtest/gtest.h>

#include "image_fixtures.h"
#include "platform.h"

namespace {

class Collide : public testing::Test {
 protected:
  void SetUp() override { SetScale(1, 1); }
  void TearDown() override { SetScale(1, 1); }

  int Solid(int width, int height, uint32_t pixel = 0xFFFFFFFFu) {
    const std::string file = dir.File("solid" + std::to_string(files++) + ".png");
    image_fixtures::WriteRgbaPng(file, width, height,
                                 std::vector<uint32_t>(size_t(width) * height, pixel));
    const int image = LoadImage(file, -1);
    EXPECT_NE(image, 0) << LoadError();
    return image;
  }

  image_fixtures::TempDir dir;
  int files = 0;
};

struct Placement {
  int x, y;
  bool hit;
};

TEST_F(Collide, RectanglesThatJustTouchDoNotMeet) {
  const int a = Solid(10, 10);
  const int b = Solid(10, 10);
  const Placement cases[] = {{10, 0, false},  {9, 0, true},   {0, 10, false},  {0, 9, true},
                             {10, 10, false}, {9, 9, true},   {-10, 0, false}, {-9, -9, true},
                             {0, -10, false}, {500, 0, false}};
  for (const Placement& c : cases) {
    EXPECT_EQ(ImagesCollide(a, 0, 0, 0, b, c.x, c.y, 0), c.hit ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(ImagesCollide(b, c.x, c.y, 0, a, 0, 0, 0), c.hit ? 1 : 0) << "swapped";
  }
}

// At 1.4 a 23 x 32 cell covers columns 0..31 (32.2 truncated) and rows 0..43 (44.8),
// though the drawn sprite shows a 45th row.
TEST_F(Collide, EnlargedEdgesAreTruncated) {
  const int dude = Solid(23, 32);
  const int dot = Solid(1, 1);
  SetScale(1.4f, 1.4f);
  const Placement cases[] = {{32, 0, false}, {31, 0, true}, {0, 44, false}, {0, 43, true}};
  for (const Placement& c : cases) {
    EXPECT_EQ(ImagesCollide(dude, 0, 0, 0, dot, c.x, c.y, 0), c.hit ? 1 : 0) << c.x << "," << c.y;
  }
  // Above the stage the bottom edge -52 + 44.8 = -7.2 truncates toward zero to -7,
  // so row -8 is covered (with floor it would not be).
  EXPECT_EQ(ImagesCollide(dude, 0, -52, 0, dot, 0, -8, 0), 1);
  EXPECT_EQ(ImagesCollide(dude, 0, -52, 0, dot, 0, -7, 0), 0);
  // Left of the stage the right edge -40 + 32.2 = -7.8 truncates to -7: column -8 is
  // covered, but its centre, 32.5 from the anchor, lies past the cell's 32.2, so it is clear.
  EXPECT_EQ(ImagesCollide(dude, -40, 0, 0, dot, -8, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(dude, -40, 0, 0, dot, -9, 0, 0), 1);
  // Ten pixels at 1.4 are fourteen, not 13.99...
  const int block = Solid(10, 10);
  EXPECT_EQ(ImagesCollide(block, 0, 0, 0, dot, 13, 0, 0), 1);
  EXPECT_EQ(ImagesCollide(block, 0, 0, 0, dot, 14, 0, 0), 0);
}

TEST_F(Collide, ScaleOneAndScaleOnePointFour) {
  const int a = Solid(10, 10);
  const int b = Solid(10, 10);
  EXPECT_EQ(ImagesCollide(a, 0, 0, 0, b, 12, 0, 0), 0);
  SetScale(1.4f, 1.4f);
  EXPECT_EQ(ImagesCollide(a, 0, 0, 0, b, 12, 0, 0), 1);
  SetScale(1.4f, 1.0f);
  EXPECT_EQ(ImagesCollide(a, 0, 0, 0, b, 0, 12, 0), 0);
}

TEST_F(Collide, OnlyPixelsOpaqueInBothCount) {
  // Left half opaque in one cell, right half in the other: placed on each other they
  // share no opaque pixel until one moves a column.
  std::vector<uint32_t> left(16, 0), right(16, 0);
  for (int y = 0; y < 4; ++y) {
    left[y * 4] = left[y * 4 + 1] = 0xFF00FF00u;
    right[y * 4 + 2] = right[y * 4 + 3] = 0xFF00FF00u;
  }
  image_fixtures::WriteRgbaPng(dir.File("left.png"), 4, 4, left);
  image_fixtures::WriteRgbaPng(dir.File("right.png"), 4, 4, right);
  const int l = LoadImage(dir.File("left.png"), -1);
  const int r = LoadImage(dir.File("right.png"), -1);
  EXPECT_EQ(ImagesCollide(r, 0, 0, 0, l, 2, 0, 0), 1);
  EXPECT_EQ(ImagesCollide(l, 0, 0, 0, r, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(l, 0, 0, 0, r, -1, 0, 0), 1);

  struct Case {
    uint32_t pixel;
    bool hit;
  };
  for (const Case c : {Case{0x7FFFFFFFu, false}, Case{0x80FFFFFFu, true}}) {
    const int faint = Solid(4, 4, c.pixel);
    EXPECT_EQ(ImagesCollide(faint, 0, 0, 0, Solid(4, 4), 1, 1, 0), c.hit ? 1 : 0) << c.pixel;
  }
  // Without alpha, black is the mask.
  image_fixtures::WritePng(dir.File("black.png"),
                           {2, 2, PNG_COLOR_TYPE_RGB, std::vector<unsigned char>(12, 0), {}, {}});
  EXPECT_EQ(ImagesCollide(LoadImage(dir.File("black.png"), -1), 0, 0, 0, Solid(2, 2), 0, 0, 0), 0);
}

TEST_F(Collide, TheGivenCellIsTestedAndNothingIsNoContact) {
  std::vector<uint32_t> strip(8, 0);
  strip[0] = strip[1] = strip[4] = strip[5] = 0xFFFFFFFFu;  // cell 0 opaque, cell 1 clear
  image_fixtures::WriteRgbaPng(dir.File("strip.png"), 4, 2, strip);
  const int cells = LoadAnimImage(dir.File("strip.png"), 2, 2, 0, 2, -1);
  const int other = Solid(2, 2);
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 0, other, 0, 0, 0), 1);
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 1, other, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 2, other, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(0, 0, 0, 0, other, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(other, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(other, 0, 0, 0, 12345, 0, 0, 0), 0);
}

}  // namespace
