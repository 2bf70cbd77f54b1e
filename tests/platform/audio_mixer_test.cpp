// The mixer: one channel per play, looping, channel end, StopChannel, saturation and freeing.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "audio_fixtures.h"
#include "platform.h"

namespace {

using audio_fixtures::Wav;
using audio_fixtures::WriteTemp;

class AudioMixer : public testing::Test {
 protected:
  void SetUp() override { audio::Reset(); }
  // Resetting after each test as well as before it means no channel or loaded sound outlives the
  // test.
  void TearDown() override {
    audio::Reset();
    audio_fixtures::RemoveTemps();
  }

  // A 44100 Hz mono sound of `frames` frames, each `level`, or the ramp 1, 2, 3... when 0.
  static int Load(int frames, int level, int loop) {
    std::vector<int> samples(frames);
    // With level 0, the ramp makes each output sample show its position in the sound; for example,
    // a 3-frame ramp plays 1, 2, 3.
    for (int i = 0; i < frames; ++i) samples[i] = level != 0 ? level : i + 1;
    // The file is 44100 Hz mono, so each file frame becomes one mixed frame and no resampling
    // happens.
    const int sound = LoadSound(WriteTemp("mix.wav", Wav(44100, 1, 16, samples)), loop);
    EXPECT_NE(sound, 0) << LoadError();
    return sound;
  }

  // The left samples of `frames` mixed frames.
  static std::vector<int> MixLeft(int frames) {
    // The buffer is prefilled with 12345 so that any frame the mixer leaves unwritten is visible,
    // while silence shows as 0.
    std::vector<int16_t> out(2 * frames, 12345);
    audio::Mix(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
  }
};

TEST_F(AudioMixer, OneShotEndsAndIsFreed) {
  const int channel = PlaySound(Load(3, 0, 0));
  EXPECT_TRUE(ChannelPlaying(channel));
  EXPECT_EQ(MixLeft(2), (std::vector<int>{1, 2}));
  EXPECT_TRUE(ChannelPlaying(channel));
  // The third frame ends the sound and the next two are silent. A ChannelCount of 0 shows that the
  // ended channel was freed.
  EXPECT_EQ(MixLeft(3), (std::vector<int>{3, 0, 0}));
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_EQ(audio::ChannelCount(), 0);
}

TEST_F(AudioMixer, LoopRepeatsUntilStopped) {
  const int channel = PlaySound(Load(3, 0, 1));
  EXPECT_EQ(MixLeft(8), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
  // Across the mixer's internal blocks too.
  std::vector<int> long_run = MixLeft(3001);
  EXPECT_EQ(long_run[0], 3);
  EXPECT_EQ(long_run[3000], 3);
  EXPECT_TRUE(ChannelPlaying(channel));
  StopChannel(channel);
  EXPECT_FALSE(ChannelPlaying(channel));
  EXPECT_EQ(MixLeft(2), (std::vector<int>{0, 0}));
}

TEST_F(AudioMixer, EveryPlayIsANewChannelAndTheyAdd) {
  const int sound = Load(4, 0, 0);
  const int first = PlaySound(sound);
  EXPECT_EQ(MixLeft(2), (std::vector<int>{1, 2}));
  const int second = PlaySound(sound);
  EXPECT_NE(first, second);
  // The first play ends after its fourth frame, so only the second play's 3 remains in the last
  // mixed frame.
  EXPECT_EQ(MixLeft(3), (std::vector<int>{3 + 1, 4 + 2, 3}));
  EXPECT_FALSE(ChannelPlaying(first));
  EXPECT_TRUE(ChannelPlaying(second));
  StopChannel(second);
  EXPECT_EQ(MixLeft(1), (std::vector<int>{0}));
}

TEST_F(AudioMixer, StopLeavesOtherChannelsAlone) {
  const int loud = PlaySound(Load(100, 1000, 0));
  const int soft = PlaySound(Load(100, 7, 0));
  StopChannel(loud);
  StopChannel(loud);    // twice is harmless
  StopChannel(999999);  // so is a channel that never was
  EXPECT_EQ(MixLeft(2), (std::vector<int>{7, 7}));
  EXPECT_TRUE(ChannelPlaying(soft));
}

TEST_F(AudioMixer, SumsSaturateInsteadOfWrapping) {
  const int high = Load(2, 30000, 0);
  const int low = Load(2, -30000, 0);
  PlaySound(high);
  PlaySound(high);
  // Two plays of 30000 sum to 60000 and clamp to 32767. Both have ended before the low plays,
  // whose three plays of -30000 clamp to -32768.
  EXPECT_EQ(MixLeft(2), (std::vector<int>{32767, 32767}));
  PlaySound(low);
  PlaySound(low);
  PlaySound(low);
  EXPECT_EQ(MixLeft(2), (std::vector<int>{-32768, -32768}));
}

TEST_F(AudioMixer, ThousandsOfPlaysLeaveNothingBehind) {
  const int sound = Load(10, 1, 0);
  std::set<int> channels;
  for (int i = 0; i < 5000; ++i) channels.insert(PlaySound(sound));
  EXPECT_EQ(channels.size(), 5000u);
  EXPECT_EQ(channels.count(0), 0u);
  // Each of the 5000 channels adds a level of 1, so the first frame is 5000. The nine frames after
  // it finish all ten frames of every play.
  EXPECT_EQ(MixLeft(1), (std::vector<int>{5000}));
  MixLeft(9);
  EXPECT_EQ(audio::ChannelCount(), 0);
  for (int channel : channels) ASSERT_FALSE(ChannelPlaying(channel));
}

TEST_F(AudioMixer, NoSoundNoChannel) {
  EXPECT_EQ(PlaySound(0), 0);
  // No sound was loaded in this test, so handle 12 names nothing, just like 0.
  EXPECT_EQ(PlaySound(12), 0);
  EXPECT_FALSE(ChannelPlaying(0));
}

// The output thread mixes while the game thread plays and stops; the sanitizer build
// catches a table changed under the mixer's feet.
TEST_F(AudioMixer, MixingOnAnotherThreadIsSafe) {
  const int sound = Load(50, 3, 0);
  std::atomic<bool> done{false};
  std::thread output([&done] {
    int16_t out[2 * 256];
    while (!done) audio::Mix(out, 256);
  });
  for (int i = 0; i < 20000; ++i) {
    const int channel = PlaySound(sound);
    // Every third play is stopped at once, so stops and channel ends both happen while the other
    // thread is mixing.
    if (i % 3 == 0) StopChannel(channel);
    ChannelPlaying(channel);
  }
  done = true;
  output.join();
  // Every sound is 50 frames long, so mixing 50 more frames ends any channel still playing after
  // the thread stopped.
  MixLeft(50);
  EXPECT_EQ(audio::ChannelCount(), 0);
}

}  // namespace
