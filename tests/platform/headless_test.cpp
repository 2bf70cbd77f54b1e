// The headless back end as tools and tests use it: frames kept and written as PNG,
// texts and sounds recorded, and audio mixed for the virtual time that passes.
#include <gtest/gtest.h>

#include "backend.h"
#include "headless.h"
#include "image_fixtures.h"
#include "images.h"
#include "platform.h"
#include "raster.h"

namespace {

// SetUp opens a 640 x 500 screen at scale 1 and drops any texts and sounds recorded before, so
// each test sees only its own calls; TearDown removes the present hook.
class Headless : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
    SetScale(1, 1);
    headless::TakeTexts();
    headless::TakeSounds();
  }
  void TearDown() override {
    headless::OnPresent(nullptr);
    SetScale(1, 1);
  }
  image_fixtures::TempDir dir;
};

TEST_F(Headless, AFrameWrittenAsPngReadsBackTheSame) {
  std::vector<uint32_t> sprite(23 * 32);
  for (size_t i = 0; i < sprite.size(); ++i) {
    // Pixels where (x + y) % 9 is below 6 are opaque, with colours from the index times a fixed
    // constant; the rest are fully transparent, so the frame mixes drawn and background pixels.
    sprite[i] = (i % 23 + i / 23) % 9 < 6 ? 0xFF000000u | uint32_t(i * 2654435761u >> 8) : 0;
  }
  image_fixtures::WriteRgbaPng(dir.File("sprite.png"), 23, 32, sprite);
  const int image = LoadImage(dir.File("sprite.png"), -1);
  ASSERT_NE(image, 0) << LoadError();
  Cls();
  SetScale(1.4f, 1.4f);
  // Twelve copies at 1.4, the first at x = -10 and partly off the stage, in rows at y = 60, 90 and
  // 120.
  for (int i = 0; i < 12; ++i) DrawImage(image, 40.0f * i - 10, 60.0f + 30 * (i % 3), 0);
  DrawText("Tracts left: 10", 10, 10);
  Flip(-1);

  const std::string file = dir.File("frame.png");
  ASSERT_TRUE(headless::WritePng(file, headless::LastFrame(), 640, 500));
  images::Picture picture;
  std::string why;
  ASSERT_TRUE(images::Decode(image_fixtures::ReadBytes(file), &picture, &why)) << why;
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 500);
  // Only the low 24 bits, the colour, are compared, and alpha is ignored.
  for (int i = 0; i < 640 * 500; ++i) {
    ASSERT_EQ(picture.pixels[i] & 0xFFFFFF, headless::LastFrame()[i] & 0xFFFFFF) << "pixel " << i;
  }
  // A path into a folder that does not exist makes WritePng fail.
  EXPECT_FALSE(headless::WritePng(dir.File("no/such/folder.png"), headless::LastFrame(), 640, 500));
}

TEST_F(Headless, TextsAndSoundsAreRecordedInCallOrder) {
  DrawText("Score: 3", 1.5f, 2);
  // An empty text is still recorded, which makes three entries.
  DrawText("", 3, 4);
  SetScale(1.4f, 1.4f);
  // The recorded coordinates are the ones passed in, even at scale 1.4 and far below the stage.
  DrawText("THANKS!", -20, 700);
  const std::vector<headless::Text> texts = headless::TakeTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Score: 3");
  EXPECT_EQ(texts[0].x, 1.5f);
  EXPECT_EQ(texts[1].y, 4.0f);
  EXPECT_EQ(texts[2].text, "THANKS!");
  EXPECT_EQ(texts[2].y, 700.0f);
  // Taking the texts empties the record.
  EXPECT_TRUE(headless::TakeTexts().empty());
}

TEST_F(Headless, EveryPresentedFrameReachesTheHook) {
  std::vector<uint32_t> seen;
  // Pixel 641 is (1, 1) in a 640-wide frame; the hook gets each frame as it is presented.
  headless::OnPresent([&seen](const uint32_t* pixels) { seen.push_back(pixels[641]); });
  const int before = headless::FramesPresented();
  Cls();
  Flip(-1);
  // A change to the raster after one Flip shows in the frame the next Flip presents.
  raster::Frame()[641] = 0xFFABCDEFu;
  Flip(0);
  EXPECT_EQ(seen, (std::vector<uint32_t>{0xFF000000u, 0xFFABCDEFu}));
  EXPECT_EQ(headless::FramesPresented(), before + 2);
  EXPECT_EQ(headless::LastFrame()[641], 0xFFABCDEFu);
}

// A one-shot sound of 0.1 s at a steady level, as a canonical 16-bit stereo WAV.
void WriteToneWav(const std::string& path, int16_t level) {
  // 4410 frames at 44100 Hz last 0.1 s; at 4 bytes a frame the data chunk holds 17640 bytes.
  const uint32_t frames = 4410, data = frames * 4;
  std::vector<unsigned char> b;
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);  // format chunk: PCM, 2 channels, 44100 Hz, 4 bytes a frame, 16 bits
  put(1, 2);
  put(2, 2);
  put(44100, 4);
  put(44100 * 4, 4);
  put(4, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  // Both samples of every frame hold the level as its 16-bit two's-complement pattern.
  for (uint32_t i = 0; i < frames * 2; ++i) put(static_cast<uint16_t>(level), 2);
  image_fixtures::WriteBytes(path, b);
}

TEST_F(Headless, AudioIsMixedForTheVirtualTimeThatPasses) {
  ASSERT_TRUE(backend::OpenAudio(44100, 2));
  const uint64_t start = headless::SamplesMixed();
  // Delay advances virtual time and mixes the frames it covers: 1000 ms gives 44100.
  Delay(1000);
  EXPECT_EQ(headless::SamplesMixed() - start, 44100u);
  for (int i = 0; i < 1000; ++i) Delay(1);  // 44.1 frames a millisecond, without drift
  EXPECT_EQ(headless::SamplesMixed() - start, 88200u);

  WriteToneWav(dir.File("tone.wav"), 6000);
  const int sound = LoadSound(dir.File("tone.wav"), 0);
  ASSERT_NE(sound, 0) << LoadError();
  headless::TakePeak();
  PlaySound(sound);
  // The sound is recorded under the path it was loaded from.
  EXPECT_EQ(headless::TakeSounds(), std::vector<std::string>{dir.File("tone.wav")});
  Delay(50);
  // 50 ms into the tone of level 6000, the peak is well above 1000.
  EXPECT_GT(headless::TakePeak(), 1000);
  Delay(200);  // the tone has ended
  headless::TakePeak();
  Delay(100);
  // TakePeak has reset the peak, so the 100 ms mixed after the tone ended peak at 0.
  EXPECT_EQ(headless::TakePeak(), 0);
}

}  // namespace
