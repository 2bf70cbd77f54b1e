// The levels of the committed sounds as the game decodes them. The mixer adds what plays
// and saturates, so the game tune and two effects at once must fit within full scale, while
// the effects stay over the tune and the title tune is about as loud as the game tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound_decode.h"

namespace {

const char* const kEffects[] = {"sounds/given.wav", "sounds/hurt.wav", "sounds/powerup.wav"};

struct Level {
  std::string file;
  int peak = 0;    // largest absolute sample
  double rms = 0;  // over the whole sound
};

// Reads the file under the source directory. On a decode error or an empty decode it records a
// non-fatal failure and returns peak 0 and RMS 0, so the calling test still runs to its end.
Level Measure(const std::string& file) {
  std::ifstream in(std::string(MORLAVIX_SOURCE_DIR) + "/" + file, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int16_t> samples;
  std::string error = audio::DecodeSound(bytes, &samples);
  Level level{file};
  if (!error.empty() || samples.empty()) {
    ADD_FAILURE() << file << ": " << (error.empty() ? "no samples" : error);
    return level;
  }
  double sum = 0;
  for (int16_t s : samples) {
    // The sample is widened to int before std::abs, so -32768 gives a peak of 32768, one over the
    // 32767 that Describe treats as full scale.
    level.peak = std::max(level.peak, std::abs(int(s)));
    sum += double(s) * s;
  }
  level.rms = std::sqrt(sum / double(samples.size()));
  return level;
}

// A ratio of 0.5 gives about -6.02 dB, and a ratio of 0 gives minus infinity.
double Db(double ratio) { return 20 * std::log10(ratio); }

std::string Fixed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// Divides by 32767 so a full-scale sample reads as 1.000 and 0 dBFS.
std::string Describe(const Level& l) {
  char text[128];
  std::snprintf(text, sizeof text, "%s: peak %.3f (%.1f dBFS), RMS %.4f (%.1f dBFS)",
                l.file.c_str(), l.peak / 32767.0, Db(l.peak / 32767.0), l.rms / 32767.0,
                Db(l.rms / 32767.0));
  return text;
}

std::vector<Level> Effects() {
  std::vector<Level> levels;
  for (const char* file : kEffects) levels.push_back(Measure(file));
  return levels;
}

// Checks the worst case, with every peak landing together with one sign, and counts the loudest
// effect twice because both effects playing at once may be the same one. For example, a tune peak
// of 16000 and an effect peak of 8000 sum to 32000, which passes.
TEST(SoundLevels, GameTuneAndTwoOfTheLoudestEffectFitWithinFullScale) {
  Level music = Measure("sounds/music.ogg");
  std::vector<Level> effects = Effects();
  const Level& loudest =
      *std::max_element(effects.begin(), effects.end(),
                        [](const Level& a, const Level& b) { return a.peak < b.peak; });
  int sum = music.peak + 2 * loudest.peak;
  EXPECT_LE(sum, 32767) << "the mix can saturate: " << Fixed(sum / 32767.0, 3)
                        << " of full scale at worst\n  " << Describe(music) << "\n  "
                        << Describe(loudest);
}

// Compares RMS over each whole sound, not peaks. The message prints the tune over the effect, so a
// positive figure says how far the effect falls short.
TEST(SoundLevels, EveryEffectIsAtLeastAsLoudAsTheGameTune) {
  Level music = Measure("sounds/music.ogg");
  for (const Level& effect : Effects())
    EXPECT_GE(effect.rms, music.rms)
        << "the effect is " << Fixed(Db(music.rms / effect.rms), 2) << " dB under the tune\n  "
        << Describe(effect) << "\n  " << Describe(music);
}

TEST(SoundLevels, TitleTuneIsWithinOneAndAHalfDecibelsOfTheGameTune) {
  Level title = Measure("sounds/title.ogg"), music = Measure("sounds/music.ogg");
  // Both peaks must be nonzero before the ratio below is taken, since a zero would divide by zero
  // or take the log of zero.
  ASSERT_GT(title.peak, 0);
  ASSERT_GT(music.peak, 0);
  // A title peak of 20000 against a tune peak of 24000 gives about -1.58 dB, which fails the 1.5
  // limit.
  double peak_db = Db(double(title.peak) / music.peak), rms_db = Db(title.rms / music.rms);
  EXPECT_LE(std::fabs(peak_db), 1.5) << "peaks " << Fixed(peak_db, 2) << " dB apart\n  "
                                     << Describe(title) << "\n  " << Describe(music);
  EXPECT_LE(std::fabs(rms_db), 1.5) << "RMS " << Fixed(rms_db, 2) << " dB apart\n  "
                                    << Describe(title) << "\n  " << Describe(music);
}

}  // namespace
