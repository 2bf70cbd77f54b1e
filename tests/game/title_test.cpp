// The title screen as a player meets it, on the virtual clock: its frames come at 60 a
// second, and its music plays on for as long as the screen waits for S.
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "audio.h"
#include "game_fixture.h"
#include "sound_decode.h"

namespace {

class TitleScreenTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    audio::Reset();  // no channel of an earlier test plays along
    StartUp(g);
  }

  // Shows the title until S goes down with the frame numbered `frames`, calling `each` as
  // every frame is presented.
  void RunTitle(int frames, const std::function<void()>& each) {
    int presented = 0;
    headless::OnPresent([&](const uint32_t*) {
      presented++;
      each();
    });
    headless::HoldKeyAfterFlips(kKeyS, frames);
    TitleScreen(g);
    headless::OnPresent(nullptr);
    ASSERT_EQ(presented, frames);
  }

  static uint64_t TuneMs(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    audio::Pcm pcm;
    EXPECT_EQ(audio::DecodeOgg(bytes, &pcm), "") << file;
    if (pcm.rate == 0 || pcm.channels == 0) return 0;
    return pcm.samples.size() / pcm.channels * 1000 / pcm.rate;
  }

  Game g{};
};

TEST_F(TitleScreenTest, FramesComeSixtyASecond) {
  std::vector<uint64_t> at;
  RunTitle(181, [&] { at.push_back(headless::Now()); });
  std::set<uint64_t> gaps, seconds;  // between frames; across 60 frames
  for (size_t i = 1; i < at.size(); i++) gaps.insert(at[i] - at[i - 1]);
  for (size_t i = 60; i < at.size(); i++) seconds.insert(at[i] - at[i - 60]);
  EXPECT_EQ(gaps, (std::set<uint64_t>{16, 17}));
  EXPECT_EQ(seconds, (std::set<uint64_t>{1000}));
}

TEST_F(TitleScreenTest, MusicLoopsForAsLongAsTheTitleLasts) {
  const uint64_t tune_ms = TuneMs("sounds/title.ogg");
  ASSERT_GT(tune_ms, 0u);
  const uint64_t start = headless::Now();
  int quiet_frames = 0;  // frames at which the title music's channel no longer played
  bool second_play = false;
  RunTitle(static_cast<int>((2 * tune_ms + 1000) * 60 / 1000), [&] {
    if (!ChannelPlaying(g.daplayer)) quiet_frames++;
    if (!second_play && headless::Now() - start >= tune_ms) {
      second_play = true;
      headless::TakePeak();  // from here on, only what plays after the first play
    }
  });
  EXPECT_GE(headless::Now() - start, 2 * tune_ms);
  EXPECT_EQ(quiet_frames, 0) << "the channel stopped in a title of " << headless::Now() - start
                             << " ms, the tune lasts " << tune_ms << " ms";
  EXPECT_GT(headless::TakePeak(), 0) << "nothing was heard after the first play of the tune";
}

}  // namespace
