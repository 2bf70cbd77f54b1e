// Sound output on SDL: the device's callback drains the shared mixer, and a driver that
// will not open leaves the game in silence, with handles but no channel playing, and one
// line of ours on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../platform/sdl/sdl_parts.h"
#include "sdl_fixture.h"

namespace {

using audio_fixtures::Wav;
using audio_fixtures::WriteTemp;

using SdlAudio = SdlTest;

std::string TenthOfASecond() {
  return WriteTemp("tenth.wav", Wav(44100, 1, 16, std::vector<int>(4410, 2000)));
}

TEST_F(SdlAudio, DeviceCallbackPlaysChannelsToTheirEnd) {
  const int sound = LoadSound(TenthOfASecond(), 0);
  ASSERT_NE(sound, 0) << LoadError();
  const int channel = PlaySound(sound);
  ASSERT_EQ(ChannelPlaying(channel), 1);
  const uint64_t start = backend::NowMs();
  // A minute, which only an output that never pulls reaches: a busy machine runs the
  // driver's thread late, not never.
  while (ChannelPlaying(channel) && backend::NowMs() - start < 60000) backend::SleepMs(5);
  EXPECT_EQ(ChannelPlaying(channel), 0) << "the output never pulled the sound";
  EXPECT_GE(backend::NowMs() - start, 50u) << "drained faster than it plays";
}

// SDL would play the mix at whatever rate the device opened with: at 22,050 every sound
// came an octave low at half speed, the samples themselves all right.
TEST_F(SdlAudio, OutputOpensAtTheMixRateInStereo16Bit) {
  EXPECT_EQ(sdl::AudioOutputFormat().rate, 0) << "open before the first sound";
  ASSERT_NE(LoadSound(TenthOfASecond(), 0), 0) << LoadError();
  const sdl::OutputFormat opened = sdl::AudioOutputFormat();
  EXPECT_EQ(opened.rate, 44100);
  EXPECT_EQ(opened.channels, 2);
  EXPECT_EQ(opened.format, AUDIO_S16SYS);
}

// What the output said on stderr while the first sound loaded (and the output opened).
std::string SaidOnFirstLoad(const char* driver, int* sound) {
  setenv("SDL_AUDIODRIVER", driver, 1);
  testing::internal::CaptureStderr();
  *sound = LoadSound(TenthOfASecond(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return testing::internal::GetCapturedStderr();
}

bool OneLineOfOurs(const std::string& said) {
  const std::string end = "; playing in silence\n";
  return said.rfind("no sound output: ", 0) == 0 && said.find('\n') == said.size() - 1 &&
         said.size() > end.size() && said.compare(said.size() - end.size(), end.size(), end) == 0;
}

TEST_F(SdlAudio, NoDeviceMeansSilenceWithHandles) {
  int sound = 0;
  const std::string said = SaidOnFirstLoad("no-such-driver", &sound);
  EXPECT_TRUE(OneLineOfOurs(said)) << said;
  ASSERT_NE(sound, 0) << LoadError();
  const int first = PlaySound(sound);
  const int second = PlaySound(sound);
  EXPECT_NE(first, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(ChannelPlaying(first), 0);
  EXPECT_EQ(ChannelPlaying(second), 0);
  EXPECT_EQ(audio::ChannelCount(), 0);
  StopChannel(first);
  // A missing file is still refused.
  EXPECT_EQ(LoadSound("no-such-sound.wav", 0), 0);
}

// ALSA with no card behind it would print its every step; only our line is left.
TEST_F(SdlAudio, AlsaWithoutACardSaysOneLine) {
  int sound = 0;
  const std::string said = SaidOnFirstLoad("alsa", &sound);
  ASSERT_NE(sound, 0) << LoadError();
  if (ChannelPlaying(PlaySound(sound)) != 0) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_TRUE(OneLineOfOurs(said)) << said;
}

}  // namespace
