// Sounds that cannot be used give handle 0 and a reason naming the file; hostile bytes never crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio.h"
#include "audio_fixtures.h"
#include "platform.h"
#include "sound_decode.h"

namespace {

using audio_fixtures::Ogg;
using audio_fixtures::Sine;
using audio_fixtures::Wav;
using audio_fixtures::WriteTemp;

class AudioBadFiles : public testing::Test {
 protected:
  void SetUp() override { audio::Reset(); }
  void TearDown() override {
    audio::Reset();
    audio_fixtures::RemoveTemps();
  }
};

void Set16(std::vector<uint8_t>* b, size_t at, int v) {
  (*b)[at] = static_cast<uint8_t>(v);
  (*b)[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Set32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  Set16(b, at, static_cast<int>(v & 0xffff));
  Set16(b, at + 2, static_cast<int>(v >> 16));
}

TEST_F(AudioBadFiles, RefusedWithAReason) {
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>*)> spoil;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", [](auto* b) { b->clear(); }, "not a WAV or Ogg Vorbis"},
      {"text",
       [](auto* b) {
         *b = {'h', 'e', 'l', 'l', 'o'};
       },
       "not a WAV or Ogg Vorbis"},
      {"riff but not wave", [](auto* b) { (*b)[8] = 'A'; }, "not a RIFF WAVE"},
      {"float samples", [](auto* b) { Set16(b, 20, 3); }, "not PCM"},
      {"24-bit", [](auto* b) { Set16(b, 34, 24); }, "24-bit"},
      {"three channels", [](auto* b) { Set16(b, 22, 3); }, "3 channels"},
      {"no channels", [](auto* b) { Set16(b, 22, 0); }, "0 channels"},
      {"rate 0", [](auto* b) { Set32(b, 24, 0); }, "sample rate 0"},
      {"rate beyond int", [](auto* b) { Set32(b, 24, 0xffffffffu); }, "out of range"},
      {"block align", [](auto* b) { Set16(b, 32, 3); }, "block alignment"},
      {"fmt too short", [](auto* b) { Set32(b, 16, 8); }, "format chunk"},
      {"fmt past the end", [](auto* b) { b->resize(30); }, "format chunk is truncated"},
      {"no data", [](auto* b) { (*b)[36] = 'x'; }, "no data chunk"},
      // A chunk claiming 4 GB hides everything after it.
      {"huge first chunk",
       [](auto* b) {
         (*b)[12] = 'J';
         Set32(b, 16, 0xffffffffu);
       },
       "no format chunk"},
      {"ogg magic, junk after", [](auto* b) { *b = {'O', 'g', 'g', 'S', 0, 2, 9}; }, "Ogg Vorbis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = Wav(22050, 2, 16, {1, 2, 3, 4});
    c.spoil(&bytes);
    const std::string path = WriteTemp("bad.wav", bytes);
    EXPECT_EQ(LoadSound(path, 0), 0);
    EXPECT_NE(LoadError().find(path + ": "), std::string::npos) << LoadError();
    EXPECT_NE(LoadError().find(c.reason), std::string::npos) << LoadError();
  }
}

TEST_F(AudioBadFiles, MissingFileOrFolder) {
  // Named by its full path, in the words an image would get.
  EXPECT_EQ(LoadSound("no/such/sound.wav", 1), 0);
  EXPECT_EQ(LoadError(),
            std::filesystem::current_path().string() + "/no/such/sound.wav: file not found");
  EXPECT_EQ(LoadSound(testing::TempDir(), 0), 0);
  EXPECT_NE(LoadError().find("directory"), std::string::npos) << LoadError();
}

// Ten minutes of frames, whatever the channel count.
TEST_F(AudioBadFiles, LongerThanTenMinutesIsRefused) {
  const int rate = audio::kMinRate;  // the smallest files
  for (int channels : {1, 2}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    audio::Reset();  // frees the last row's ten minutes, 100 MB at the mixer's rate
    std::vector<int> samples(static_cast<size_t>(rate) * 600 * channels, 128);
    EXPECT_NE(LoadSound(WriteTemp("ten.wav", Wav(rate, channels, 8, samples)), 0), 0)
        << LoadError();
    samples.resize(samples.size() + channels, 128);
    const std::string path =
        WriteTemp(std::to_string(channels) + "_longer.wav", Wav(rate, channels, 8, samples));
    EXPECT_EQ(LoadSound(path, 0), 0);
    EXPECT_EQ(LoadError(), path + ": WAV is longer than 10 minutes");
  }
}

// Every prefix and a spread of corrupted copies: each load must either work or give 0,
// and the sanitizer build sees any read past the data.
TEST_F(AudioBadFiles, TruncatedAndCorruptedFilesNeverCrash) {
  const std::vector<uint8_t> wav = Wav(11025, 2, 8, std::vector<int>(64, 99));
  const std::vector<uint8_t> ogg =
      Ogg(44100, 2, 3000, [](int f, int c) { return Sine(f, 44100, 300.0f + 200 * c); });
  for (size_t n = 0; n < wav.size(); ++n) {
    std::vector<uint8_t> cut(wav.begin(), wav.begin() + n);
    // The header ends at 44: from there on the file is a (shorter) sound.
    EXPECT_EQ(LoadSound(WriteTemp("prefix", cut), 0) != 0, n >= 44) << n;
  }
  for (const std::vector<uint8_t>* file : {&wav, &ogg}) {
    const size_t step = file->size() / 300 + 1;
    for (size_t n = 0; n < file->size(); n += step) {
      std::vector<uint8_t> cut(file->begin(), file->begin() + n);
      PlaySound(LoadSound(WriteTemp("prefix", cut), 0));
    }
    uint32_t lcg = 12345;  // the test's own sequence: the game's generator stays untouched
    for (int round = 0; round < 200; ++round) {
      std::vector<uint8_t> bent = *file;
      for (int k = 0; k < 4; ++k) {
        lcg = lcg * 1103515245u + 12345u;
        bent[(lcg >> 8) % bent.size()] ^= static_cast<uint8_t>(lcg >> 24 | 1);
      }
      PlaySound(LoadSound(WriteTemp("bent", bent), round & 1));
    }
  }
  std::vector<int16_t> out(2 * 4096);
  audio::Mix(out.data(), 4096);
}

}  // namespace
