// The committed assets loaded and drawn through the platform exactly as the game
// does: every file loads, the strips have their cells, contacts have a body to
// test, the street fills the stage and lets white text read, and the heads-up
// icons show whole and leave their texts clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "headless.h"
#include "images.h"
#include "platform.h"

namespace {

class AssetLoading : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(chdir(MORLAVIX_SOURCE_DIR), 0);
    Graphics(640, 500, 0, 60, 0);
  }
  void TearDown() override { SetScale(1, 1); }

  static int Load(const std::string& file) {
    int image = LoadImage(file, -1);
    EXPECT_NE(image, 0) << file << ": " << LoadError();
    return image;
  }

  // The frame after drawing each (image, x, y) on a cleared stage at scale 1.4.
  struct Placed {
    int image;
    float x, y;
  };
  static const uint32_t* Frame(std::initializer_list<Placed> placed) {
    SetScale(1.4f, 1.4f);
    Cls();
    for (const Placed& p : placed) DrawImage(p.image, p.x, p.y, 0);
    Flip(-1);
    return headless::LastFrame();
  }
  static bool Lit(const uint32_t* frame, int x, int y) {
    return (frame[y * 640 + x] & 0xffffff) != 0;
  }
};

struct Strip {
  const char* file;
  int cell_width;
};

const Strip kStrips[] = {{"graphics/morlavix2.PNG", 24}, {"graphics/dude1.png", 23},
                         {"graphics/dude2.png", 23},     {"graphics/dude3.png", 23},
                         {"graphics/dude4.png", 23},     {"graphics/cop.png", 23}};

TEST_F(AssetLoading, StripsHoldTwelveCellsEachWithABody) {
  SetScale(1.4f, 1.4f);
  for (const Strip& s : kStrips) {
    int strip = LoadAnimImage(s.file, s.cell_width, 32, 0, 12, -1);
    ASSERT_NE(strip, 0) << s.file << ": " << LoadError();
    EXPECT_EQ(LoadAnimImage(s.file, s.cell_width, 32, 0, 13, -1), 0) << s.file << ": a 13th cell";
    // Contacts test cell 0; the walk draws all twelve.
    for (int cell = 0; cell < 12; ++cell)
      EXPECT_EQ(ImagesCollide(strip, 0, 0, cell, strip, 0, 0, cell), 1) << s.file << " " << cell;
  }
}

TEST_F(AssetLoading, CarAndPickupsLoadWithABody) {
  SetScale(1.4f, 1.4f);
  int car = LoadAnimImage("graphics/twingo.png", 91, 50, 0, 1, -1);
  ASSERT_NE(car, 0) << LoadError();
  EXPECT_EQ(ImagesCollide(car, 400, 350, 0, car, 400, 350, 0), 1);
  for (const char* file : {"graphics/receptive.png", "graphics/powerup.png", "graphics/speed.png",
                           "graphics/clock.png"}) {
    int icon = Load(file);
    EXPECT_EQ(ImagesCollide(icon, 100, 200, 0, icon, 100, 200, 0), 1) << file;
  }
}

TEST_F(AssetLoading, TitlePictureLoadsAndCoversTheStage) {
  int menu = Load("graphics/menu.jpg");
  SetScale(1, 1);
  Cls();
  DrawImage(menu, 0, 0, 0);
  Flip(-1);
  const uint32_t* frame = headless::LastFrame();
  for (int y : {0, 250, 499})
    for (int x : {0, 320, 639}) EXPECT_TRUE(Lit(frame, x, y)) << x << "," << y;
}

double MeanLuminance(const uint32_t* frame, int top, int bottom) {
  double sum = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < 640; ++x) {
      uint32_t p = frame[y * 640 + x];
      sum += 0.3 * (p >> 16 & 255) + 0.59 * (p >> 8 & 255) + 0.11 * (p & 255);
    }
  return sum / (640.0 * (bottom - top));
}

TEST_F(AssetLoading, BackgroundFillsTheStageWithDarkBandsForTheText) {
  const uint32_t* frame = Frame({{Load("graphics/background.png"), 0, 0}});
  int uncovered = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 640; ++x) uncovered += !Lit(frame, x, y);
  EXPECT_EQ(uncovered, 0);
  // White text sits in the top and bottom 40 rows; people walk in between.
  EXPECT_LT(MeanLuminance(frame, 0, 40), 70);
  EXPECT_LT(MeanLuminance(frame, 460, 500), 70);
  EXPECT_GT(MeanLuminance(frame, 160, 460), MeanLuminance(frame, 0, 40) + 30);
}

// WCAG's relative luminance of a frame pixel, from its sRGB channels made linear.
double RelativeLuminance(uint32_t p) {
  auto linear = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p >> 16 & 255) + 0.7152 * linear(p >> 8 & 255) + 0.0722 * linear(p & 255);
}

TEST_F(AssetLoading, WhiteTextReadsOverThePavementAtItsLightestTenth) {
  // Walkers and the hero stand with their tops at y 160 to 460 and reach the stage's
  // bottom, and their white messages, a stroke or two wide, are drawn there: the
  // pavement as the stage shows it, judged at its lightest tenth, must give white 4.5:1.
  const uint32_t* frame = Frame({{Load("graphics/background.png"), 0, 0}});
  std::vector<double> walked;
  for (int y = 160; y < 500; ++y)
    for (int x = 0; x < 640; ++x) walked.push_back(RelativeLuminance(frame[y * 640 + x]));
  auto tenth = walked.begin() + walked.size() * 9 / 10;
  std::nth_element(walked.begin(), tenth, walked.end());
  const double contrast = 1.05 / (*tenth + 0.05);
  EXPECT_GE(contrast, 4.5) << "luminance " << *tenth << " at the lightest tenth";
}

TEST_F(AssetLoading, HeadsUpIconsStopShortOfTheirTexts) {
  // The clock at (0, -10) beside the time at x 40; the tracts at (400, -10) beside x 450.
  const uint32_t* frame =
      Frame({{Load("graphics/clock.png"), 0, -10}, {Load("graphics/powerup.png"), 400, -10}});
  int clock = 0, tracts = 0, elsewhere = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 640; ++x) {
      if (!Lit(frame, x, y)) continue;
      if (x < 40)
        ++clock;
      else if (x >= 400 && x < 450)
        ++tracts;
      else
        ++elsewhere;
    }
  EXPECT_GT(clock, 100);
  EXPECT_GT(tracts, 100);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(AssetLoading, HeadsUpIconsShowWholeBelowTheStagesTopEdge) {
  // The display draws both icons at y -10, where their rows 0 to 6 lie wholly above the
  // stage. Drawn at y 4 instead, 14 stage rows (10 source rows) lower, each stage row
  // filters exactly what it would at -10, so whatever shows in rows 4 to 13 is what -10
  // cuts off, however the filter blends row 6 into row 7.
  for (const auto& [file, x] :
       {std::pair{"graphics/clock.png", 0}, {"graphics/powerup.png", 400}}) {
    int icon = Load(file);
    const uint32_t* frame = Frame({{icon, float(x), 4}});
    int cut = 0;
    for (int y = 4; y < 14; ++y)
      for (int i = 0; i < 640; ++i) cut += Lit(frame, i, y);
    EXPECT_EQ(cut, 0) << file << ": pixels drawn above the stage at y -10";
    // Nor may a pixel there be opaque, though filtering among clear ones might hide it.
    const images::Image* image = images::Find(icon);
    ASSERT_NE(image, nullptr);
    int opaque = 0;
    for (int i = 0; i < 7 * image->cell_width; ++i) opaque += images::Opaque(image->pixels[i]);
    EXPECT_EQ(opaque, 0) << file << ": opaque pixels in rows 0 to 6";
  }
}

TEST_F(AssetLoading, ParkedPickupsShowNothing) {
  for (const char* file :
       {"graphics/receptive.png", "graphics/powerup.png", "graphics/speed.png"}) {
    int icon = Load(file);
    const uint32_t* frame = Frame({{icon, -60, -60}, {icon, -200, 300}, {icon, -400, 460}});
    int lit = 0;
    for (int i = 0; i < 640 * 500; ++i) lit += (frame[i] & 0xffffff) != 0;
    EXPECT_EQ(lit, 0) << file;
  }
}

TEST_F(AssetLoading, EverySoundLoads) {
  for (const char* file : {"sounds/given.wav", "sounds/hurt.wav", "sounds/powerup.wav"})
    EXPECT_NE(LoadSound(file, 0), 0) << file << ": " << LoadError();
  for (const char* file : {"sounds/title.ogg", "sounds/music.ogg"})
    EXPECT_NE(LoadSound(file, 1), 0) << file << ": " << LoadError();
}

}  // namespace
