// Sound loading: WAV and Ogg Vorbis decoded into the mixer's format, and files refused with a
// reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio.h"
#include "audio_fixtures.h"
#include "platform.h"

namespace {

using audio_fixtures::Ogg;
using audio_fixtures::Sine;
using audio_fixtures::Wav;
using audio_fixtures::WriteTemp;

class AudioDecode : public testing::Test {
 protected:
  void SetUp() override { audio::Reset(); }
  void TearDown() override {
    audio::Reset();
    audio_fixtures::RemoveTemps();
  }

  // Plays the sound once and gives the stereo frames mixed until its channel ends.
  static std::vector<int16_t> PlayToEnd(int sound, int max_frames) {
    const int channel = PlaySound(sound);
    std::vector<int16_t> all;
    for (int i = 0; i < max_frames && ChannelPlaying(channel); ++i) {
      int16_t frame[2];
      audio::Mix(frame, 1);
      all.insert(all.end(), frame, frame + 2);
    }
    EXPECT_FALSE(ChannelPlaying(channel)) << "still playing after " << max_frames << " frames";
    return all;
  }
};

struct WavCase {
  const char* name;
  int rate, channels, bits;
  std::vector<int> samples;
  std::vector<int16_t> stereo;  // what the mixer plays, at 44100 Hz
};

TEST_F(AudioDecode, WavFormatsBecomeStereoAt44100) {
  const std::vector<WavCase> cases = {
      {"16-bit stereo", 44100, 2, 16, {1000, -1000, 32767, -32768}, {1000, -1000, 32767, -32768}},
      {"16-bit mono", 44100, 1, 16, {1200, -3400}, {1200, 1200, -3400, -3400}},
      {"8-bit mono", 44100, 1, 8, {128, 255, 1}, {0, 0, 32512, 32512, -32512, -32512}},
      {"8-bit stereo", 44100, 2, 8, {200, 56}, {18432, -18432}},
      {"22050 Hz mono, interpolated",
       22050,
       1,
       16,
       {1000, 3000, 5000},
       {1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000, 5000, 5000, 5000, 5000}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int sound =
        LoadSound(WriteTemp("format.wav", Wav(c.rate, c.channels, c.bits, c.samples)), 0);
    ASSERT_NE(sound, 0) << LoadError();
    EXPECT_EQ(PlayToEnd(sound, 1000), c.stereo);
  }
}

TEST_F(AudioDecode, ResampledLengthFollowsTheRate) {
  // One second at 48000 Hz lasts exactly one second of output.
  const int sound =
      LoadSound(WriteTemp("48k.wav", Wav(48000, 1, 16, std::vector<int>(48000, 500))), 0);
  ASSERT_NE(sound, 0) << LoadError();
  const int channel = PlaySound(sound);
  std::vector<int16_t> out(2 * 44099);
  audio::Mix(out.data(), 44099);
  EXPECT_TRUE(ChannelPlaying(channel));
  audio::Mix(out.data(), 1);
  EXPECT_EQ(out[0], 500);
  EXPECT_FALSE(ChannelPlaying(channel));
}

// A WAV plays exactly its data chunk: other chunks before or after it are skipped, and a
// file cut short keeps the whole samples it has.
TEST_F(AudioDecode, WavPlaysItsDataChunkAndNothingElse) {
  const std::vector<uint8_t> plain = Wav(44100, 1, 16, {100, 200, 300});
  const auto with = [&plain](std::size_t at, const std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> wav = plain;
    wav.insert(wav.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    return wav;
  };
  const auto bytes = [](const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  // An odd-sized chunk, with its pad byte.
  const std::vector<uint8_t> odd = bytes(std::string("LIST\x03\0\0\0abc\0", 12));
  // The tags a sound editor writes after the data: loud bytes, were they played.
  const std::vector<uint8_t> tags =
      bytes(std::string("LIST\x0e\0\0\0INFOISFT\x02\0\0\0\xff\x7f", 22));
  std::vector<uint8_t> cut = with(36, odd);
  cut.resize(cut.size() - 3);  // the last sample is cut in half
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> stereo;
  } cases[] = {
      {"a chunk between fmt and data", with(36, odd), {100, 100, 200, 200, 300, 300}},
      {"a LIST chunk after data", with(plain.size(), tags), {100, 100, 200, 200, 300, 300}},
      {"a file cut short", cut, {100, 100}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const int sound = LoadSound(WriteTemp("chunks-" + std::to_string(++n) + ".wav", c.bytes), 0);
    ASSERT_NE(sound, 0) << c.what << ": " << LoadError();
    EXPECT_EQ(PlayToEnd(sound, 100), c.stereo) << c.what;
  }
}

TEST_F(AudioDecode, FormatIsFoundByContentNotName) {
  const std::string wav_named_ogg = WriteTemp("really_wav.ogg", Wav(44100, 1, 16, {7, 8}));
  const std::string ogg_named_wav = WriteTemp(
      "really_ogg.wav", Ogg(44100, 1, 4410, [](int f, int) { return Sine(f, 44100, 440); }));
  EXPECT_NE(LoadSound(wav_named_ogg, 0), 0) << LoadError();
  EXPECT_NE(LoadSound(ogg_named_wav, 0), 0) << LoadError();
}

int Peak(const std::vector<int16_t>& stereo, int channel) {
  int peak = 0;
  for (size_t i = channel; i < stereo.size(); i += 2) peak = std::max(peak, std::abs(stereo[i]));
  return peak;
}

TEST_F(AudioDecode, OggKeepsItsLengthAndLevel) {
  struct OggCase {
    const char* name;
    int rate, channels, frames, expected_frames;
  };
  const std::vector<OggCase> cases = {
      {"mono 44100", 44100, 1, 22050, 22050},
      {"stereo 44100, right silent", 44100, 2, 10000, 10000},
      {"mono 22050", 22050, 1, 11025, 22050},
  };
  for (const OggCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto wave = [&c](int f, int ch) { return ch == 0 ? Sine(f, c.rate, 440) : 0.0f; };
    const int sound = LoadSound(WriteTemp("tone.ogg", Ogg(c.rate, c.channels, c.frames, wave)), 0);
    ASSERT_NE(sound, 0) << LoadError();
    const int channel = PlaySound(sound);
    std::vector<int16_t> out(2 * (c.expected_frames - 1));
    audio::Mix(out.data(), c.expected_frames - 1);
    EXPECT_TRUE(ChannelPlaying(channel));
    // A sine of amplitude 0.5 peaks near 16384 after lossy coding.
    EXPECT_NEAR(Peak(out, 0), 16384, 1600);
    if (c.channels == 1) {
      EXPECT_EQ(Peak(out, 1), Peak(out, 0));
    } else {
      EXPECT_LT(Peak(out, 1), 800);
    }
    int16_t last[2];
    audio::Mix(last, 1);
    EXPECT_FALSE(ChannelPlaying(channel));
  }
}

}  // namespace
