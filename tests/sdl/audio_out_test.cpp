// Sound output on SDL: the device's callback drains the shared mixer, and a driver that
// will not open leaves the game in silence, with handles but no channel playing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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
  while (ChannelPlaying(channel) && backend::NowMs() - start < 3000) backend::SleepMs(5);
  EXPECT_EQ(ChannelPlaying(channel), 0) << "the output never pulled the sound";
  EXPECT_GE(backend::NowMs() - start, 50u) << "drained faster than it plays";
}

TEST_F(SdlAudio, NoDeviceMeansSilenceWithHandles) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const int sound = LoadSound(TenthOfASecond(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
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

}  // namespace
