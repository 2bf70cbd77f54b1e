// Image loading: the format comes from the content, pure black is the mask without an
// alpha channel, cells are cut in reading order, and every bad file gives 0 and a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <zlib.h>

#include "image_fixtures.h"
#include "images.h"
#include "platform.h"

namespace {

using image_fixtures::PngSpec;

class Images : public testing::Test {
 protected:
  image_fixtures::TempDir dir;

  // Pixels of cell `cell` of a loaded image, as the raster and overlap test see them.
  static std::vector<uint32_t> CellPixels(int handle, int cell) {
    const images::Image* image = images::Find(handle);
    if (!image || !image->HasCell(cell)) return {};
    const uint32_t* p = image->Cell(cell);
    return {p, p + image->cell_width * image->cell_height};
  }
};

// Traced per case: opaque pure black in a file without alpha (rgb, grey, palette without tRNS)
// becomes 0x00000000, while a near-black 1,0,0 stays 0xFF010000. Once the file carries alpha
// (rgba, grey+alpha, palette with tRNS), black keeps its stored alpha. For example, grey 0 with
// alpha 200 gives 0xC8000000, and palette entry 0 with tRNS 255 gives 0xFF000000.
TEST_F(Images, BlackIsTransparentOnlyWithoutAnAlphaChannel) {
  struct Case {
    const char* name;
    PngSpec spec;
    std::vector<uint32_t> expected;
  };
  // Each PngSpec is given in field order: width, height, colour type, samples, palette, trns. So
  // {2, 1, PNG_COLOR_TYPE_PALETTE, {0, 1}, ...} is two palette indices in one row.
  const Case cases[] = {
      {"rgb",
       {3, 1, PNG_COLOR_TYPE_RGB, {0, 0, 0, 1, 0, 0, 255, 255, 255}, {}, {}},
       {0x00000000, 0xFF010000, 0xFFFFFFFF}},
      {"rgba",
       {3, 1, PNG_COLOR_TYPE_RGB_ALPHA, {0, 0, 0, 255, 9, 8, 7, 127, 9, 8, 7, 0}, {}, {}},
       {0xFF000000, 0x7F090807, 0x00090807}},
      {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, {0, 128}, {}, {}}, {0x00000000, 0xFF808080}},
      {"grey+alpha",
       {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, {0, 200, 50, 128}, {}, {}},
       {0xC8000000, 0x80323232}},
      {"palette",
       {2, 1, PNG_COLOR_TYPE_PALETTE, {0, 1}, {0, 0, 0, 10, 20, 30}, {}},
       {0x00000000, 0xFF0A141E}},
      {"palette+trns",
       {2, 1, PNG_COLOR_TYPE_PALETTE, {0, 1}, {0, 0, 0, 10, 20, 30}, {255, 64}},
       {0xFF000000, 0x400A141E}},
  };
  for (const Case& c : cases) {
    const std::string file = dir.File(std::string(c.name) + ".png");
    image_fixtures::WritePng(file, c.spec);
    const int image = LoadImage(file, -1);
    ASSERT_NE(image, 0) << c.name << ": " << LoadError();
    // Cell 0 of an image from LoadImage is the whole picture, as the 5 x 7 check in the cell tests
    // shows. So the expected vector lists every pixel in row order.
    EXPECT_EQ(CellPixels(image, 0), c.expected) << c.name;
  }
}

TEST_F(Images, JpegIsMaskedLikeAnyImageWithoutAlpha) {
  // Flat 8 x 8 blocks survive JPEG exactly: black, white, grey.
  std::vector<unsigned char> rgb;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Columns 0..7 are black, 8..15 white and 16..23 grey 128. That is three whole 8 x 8 blocks
      // side by side.
      const unsigned char v = x < 8 ? 0 : x < 16 ? 255 : 128;
      rgb.insert(rgb.end(), {v, v, v});
    }
  }
  const std::string file = dir.File("menu.jpg");
  image_fixtures::WriteJpeg(file, 24, 8, 3, rgb);
  const int image = LoadImage(file, -1);
  ASSERT_NE(image, 0) << LoadError();
  const std::vector<uint32_t> pixels = CellPixels(image, 0);
  // Indices 0, 8 and 16 are the first pixel of each block in row 0. The black one comes back
  // transparent because a JPEG has no alpha channel.
  EXPECT_EQ(pixels[0], 0x00000000u);
  EXPECT_EQ(pixels[8], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[16], 0xFF808080u);

  // A greyscale JPEG, all black except its last pixel. Only pixel 0 is checked, to show that the
  // one-channel path goes through the same black mask.
  std::vector<unsigned char> grey(64, 0);
  grey[63] = 255;
  image_fixtures::WriteJpeg(dir.File("grey.jpg"), 8, 8, 1, grey);
  const int grey_image = LoadImage(dir.File("grey.jpg"), -1);
  ASSERT_NE(grey_image, 0) << LoadError();
  EXPECT_EQ(CellPixels(grey_image, 0)[0], 0x00000000u);
}

TEST_F(Images, JpegKeepsTheColoursItStores) {
  // Flat 16 x 16 blocks, whole pixel blocks of the colour subsampling: each comes back
  // within the codec's rounding. No two channels of a colour are alike.
  const struct {
    unsigned char r, g, b;
  } colours[] = {{220, 40, 90}, {30, 190, 60}, {60, 90, 230}, {240, 200, 20}};
  // 16 * 4 colours gives kWidth 64: four 16 x 16 blocks in one row.
  constexpr int kSide = 16, kWidth = kSide * std::size(colours);
  std::vector<unsigned char> rgb;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto& c = colours[x / kSide];
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  }
  const std::string file = dir.File("colours.jpg");
  image_fixtures::WriteJpeg(file, kWidth, kSide, 3, rgb);
  const int image = LoadImage(file, -1);
  ASSERT_NE(image, 0) << LoadError();
  const std::vector<uint32_t> pixels = CellPixels(image, 0);
  for (size_t n = 0; n < std::size(colours); ++n) {
    // This samples the centre of block n, away from the block borders where subsampled colour
    // blends. For example, n = 2 gives row 8, column 40, index 8 * 64 + 40 = 552.
    const uint32_t p = pixels[(kSide / 2) * kWidth + n * kSide + kSide / 2];
    // None of the colours is black, so each block must come back fully opaque.
    EXPECT_EQ(p >> 24, 0xFFu) << "block " << n;
    EXPECT_NEAR(int(p >> 16 & 0xFF), colours[n].r, 3) << "red of block " << n;
    EXPECT_NEAR(int(p >> 8 & 0xFF), colours[n].g, 3) << "green of block " << n;
    EXPECT_NEAR(int(p & 0xFF), colours[n].b, 3) << "blue of block " << n;
  }
}

TEST_F(Images, FormatComesFromTheContentNotTheName) {
  // A one-pixel grey PNG saved under a JPEG name, and below, an all-white JPEG saved under a PNG
  // name.
  image_fixtures::WritePng(dir.File("really_a_png.jpg"), {1, 1, PNG_COLOR_TYPE_GRAY, {9}, {}, {}});
  image_fixtures::WriteJpeg(dir.File("really_a_jpeg.png"), 8, 8, 1,
                            std::vector<unsigned char>(64, 255));
  EXPECT_NE(LoadImage(dir.File("really_a_png.jpg"), -1), 0) << LoadError();
  EXPECT_NE(LoadImage(dir.File("really_a_jpeg.png"), -1), 0) << LoadError();
}

// A 2 x 3 grid of 2 x 2 cells with one spare column and row: cell n is filled with
// grey level 10 * (n + 1), and the spare pixels are white.
class ImageCells : public Images {
 protected:
  // A 5 x 7 white grid whose inner 4 x 6 pixels get level 10 * (cell + 1), with cell = (y / 2) * 2
  // + x / 2. For example, pixel (3, 5) is cell 2 * 2 + 1 = 5, level 60. Column 4 and row 6 stay
  // 255.
  void SetUp() override {
    PngSpec spec{5, 7, PNG_COLOR_TYPE_GRAY, std::vector<unsigned char>(35, 255), {}, {}};
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 4; ++x) spec.samples[y * 5 + x] = 10 * ((y / 2) * 2 + x / 2 + 1);
    }
    image_fixtures::WritePng(strip, spec);
  }
  // The level is repeated into red, green and blue under full alpha. For example, 20 gives
  // 0xFF141414.
  static uint32_t Grey(int level) { return 0xFF000000u | level * 0x010101u; }
  // This initialiser may use dir, because dir belongs to the base Images and is built before this
  // member.
  std::string strip = dir.File("strip.png");
};

TEST_F(ImageCells, CellsRunLeftToRightThenTopToBottomFromTheFirstCell) {
  // Cells 2 x 2 are taken starting at file cell 1, four of them. So loaded cell 0 is file cell 1
  // at level 20, which is why the expected level is 10 * (cell + 2).
  const int image = LoadAnimImage(strip, 2, 2, 1, 4, -1);
  ASSERT_NE(image, 0) << LoadError();
  ASSERT_EQ(images::Find(image)->cell_count, 4);
  for (int cell = 0; cell < 4; ++cell) {
    EXPECT_EQ(CellPixels(image, cell), std::vector<uint32_t>(4, Grey(10 * (cell + 2))))
        << "cell " << cell;
  }
  // The same file loaded as a plain image is one cell holding all 5 x 7 pixels, spare column and
  // row included.
  const int whole = LoadImage(strip, -1);
  ASSERT_NE(whole, 0);
  EXPECT_EQ(images::Find(whole)->cell_width, 5);
  EXPECT_EQ(images::Find(whole)->cell_height, 7);
}

// 5 / 2 = 2 columns and 7 / 2 = 3 rows make 6 whole cells. Starting at 0 with 6 fits; starting at
// 1 needs 1 + 6 = 7. A 6-wide cell fits 5 / 6 = 0 times. Zero width, a negative first cell and a
// zero count are refused too.
TEST_F(ImageCells, TooFewWholeCellsGivesNoImage) {
  EXPECT_NE(LoadAnimImage(strip, 2, 2, 0, 6, -1), 0);
  EXPECT_EQ(LoadAnimImage(strip, 2, 2, 1, 6, -1), 0);
  EXPECT_EQ(LoadError(), strip + ": holds 6 whole cells of 2 x 2, needs 7");
  EXPECT_EQ(LoadAnimImage(strip, 6, 2, 0, 1, -1), 0);
  EXPECT_EQ(LoadError(), strip + ": holds 0 whole cells of 6 x 2, needs 1");
  EXPECT_EQ(LoadAnimImage(strip, 0, 2, 0, 1, -1), 0);
  EXPECT_EQ(LoadAnimImage(strip, 2, 2, -1, 1, -1), 0);
  EXPECT_EQ(LoadAnimImage(strip, 2, 2, 0, 0, -1), 0);
}

// The file is deleted after the first load. The same path and layout still return the same handle
// from memory, while a different count must read the file and so fails.
TEST_F(ImageCells, RepeatedLoadsShareOneStripWithoutReadingAgain) {
  const int first = LoadAnimImage(strip, 2, 2, 0, 6, -1);
  ASSERT_NE(first, 0);
  std::filesystem::remove(strip);
  EXPECT_EQ(LoadAnimImage(strip, 2, 2, 0, 6, -1), first);
  EXPECT_EQ(LoadAnimImage(strip, 2, 2, 0, 5, -1), 0) << "another layout reads the file";
  EXPECT_EQ(LoadError(), strip + ": file not found");
}

TEST_F(Images, BadFilesGiveNoImageAndSayWhy) {
  image_fixtures::WritePng(dir.File("good.png"),
                           {4, 4, PNG_COLOR_TYPE_GRAY, std::vector<unsigned char>(16, 7), {}, {}});
  const std::vector<unsigned char> png = image_fixtures::ReadBytes(dir.File("good.png"));
  // IHDR width 4 becomes 9000, with the chunk's CRC made right again.
  std::vector<unsigned char> huge = png;
  // The PNG signature (8 bytes), chunk length (4) and type (4) put the IHDR big-endian width at
  // bytes 16..19. Setting bytes 18 and 19 to 0x23, 0x28 makes it 0x2328 = 9000.
  huge[18] = 0x23;
  huge[19] = 0x28;
  // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12. It is stored
  // big-endian right after them, at 12 + 17 = 29.
  const uLong crc = crc32(0, huge.data() + 12, 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string why;
  };
  const Case cases[] = {
      {"empty.png", {}, "not a PNG or JPEG image"},
      {"text.png",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
       "not a PNG or JPEG image"},
      {"cut.png", {png.begin(), png.begin() + 40}, "bad PNG data: file is truncated"},
      {"huge.png", huge, "image size 9000 x 4 is outside 1 x 1 to 8192 x 8192"},
      {"cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16}, "bad JPEG data"},
  };
  for (const Case& c : cases) {
    image_fixtures::WriteBytes(dir.File(c.name), c.bytes);
    EXPECT_EQ(LoadImage(dir.File(c.name), -1), 0) << c.name;
    // rfind at position 0 returning 0 checks only that the message begins with the full path and
    // reason. Any further detail after it is allowed.
    EXPECT_EQ(LoadError().rfind(dir.File(c.name) + ": " + c.why, 0), 0u) << LoadError();
  }
  EXPECT_EQ(LoadImage(dir.File("missing.png"), -1), 0);
  EXPECT_EQ(LoadError(), dir.File("missing.png") + ": file not found");
  // A name relative to the program's folder is reported by its full path.
  EXPECT_EQ(LoadImage("no/such/picture.png", -1), 0);
  EXPECT_EQ(LoadError(),
            std::filesystem::current_path().string() + "/no/such/picture.png: file not found");
  // An empty name gives the temporary folder itself, which must be refused like a missing file.
  EXPECT_EQ(LoadImage(dir.File(""), -1), 0) << "a folder is no image";
}

// Truncated and corrupted copies of a valid PNG and JPEG either decode to a whole
// picture or are refused; nothing crashes, hangs or writes to stderr.
TEST_F(Images, TruncatedAndCorruptedFilesNeverCrash) {
  std::vector<unsigned char> samples(16 * 16 * 3);
  // i * 7 wraps modulo 256, giving a varied pattern so both encoders produce non-trivial data.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<unsigned char>(i * 7);
  image_fixtures::WritePng(dir.File("seed.png"), {16, 16, PNG_COLOR_TYPE_RGB, samples, {}, {}});
  image_fixtures::WriteJpeg(dir.File("seed.jpg"), 16, 16, 3, samples);
  std::minstd_rand noise(99);  // the test's own noise, not the game's generator
  for (const char* seed : {"seed.png", "seed.jpg"}) {
    const std::vector<unsigned char> good = image_fixtures::ReadBytes(dir.File(seed));
    // Every third length from 0 up to one short of the whole file is tried. Each is a strict
    // prefix and must be refused.
    for (size_t cut = 0; cut < good.size(); cut += 3) {
      images::Picture picture;
      std::string why;
      EXPECT_FALSE(images::Decode({good.begin(), good.begin() + cut}, &picture, &why))
          << seed << " cut at " << cut;
    }
    for (int round = 0; round < 400; ++round) {
      std::vector<unsigned char> bad = good;
      // Rounds cycle through 1 to 4 flips, and each flip inverts one random bit at a random byte.
      for (int flips = 1 + round % 4; flips > 0; --flips)
        bad[noise() % bad.size()] ^= 1 << noise() % 8;
      images::Picture picture;
      std::string why;
      // An accepted file must hold exactly width * height pixels, and a refused one must give a
      // non-empty reason.
      if (images::Decode(bad, &picture, &why)) {
        EXPECT_EQ(picture.pixels.size(), size_t(picture.width) * picture.height);
      } else {
        EXPECT_FALSE(why.empty());
      }
    }
  }
}

}  // namespace
