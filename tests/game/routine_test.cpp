// The whole routine the program runs, to its end, in a process of its own: a close request
// on the title screen, and the pause after the game-over frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game_fixture.h"

namespace {

// What one run of the routine showed, gathered in its process and told as it ends.
struct Seen {
  std::filesystem::path dir;
  std::vector<uint32_t> title;  // the first frame, when S was still up at it
  int title_frames = 0, other_frames = 0;
  uint64_t last_frame_ms = 0;
  std::string last_text;  // the last text drawn on a presented frame
};
Seen seen;

std::string HighScoreBytes() {
  std::ifstream in("highscore.dat", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::string hex;
  for (const char byte : bytes) {
    char text[4];
    std::snprintf(text, sizeof text, " %02x", static_cast<unsigned char>(byte));
    hex += text;
  }
  return hex.empty() ? " none" : hex;
}

void TellAtExit() {
  std::string sounds;
  for (const std::string& sound : headless::TakeSounds()) sounds += " " + sound;
  std::fprintf(stderr,
               "title frames %d, other frames %d; last text '%s', ended %llu ms after the last "
               "frame; sounds%s; highscore.dat%s\n",
               seen.title_frames, seen.other_frames, seen.last_text.c_str(),
               static_cast<unsigned long long>(headless::Now() - seen.last_frame_ms),
               sounds.c_str(), HighScoreBytes().c_str());
  std::filesystem::current_path(seen.dir.parent_path());
  std::filesystem::remove_all(seen.dir);
}

// Runs the routine in a fresh folder whose "highscore.dat" holds 0. S goes down with frame
// `s_frame` (0: held from the start); a close request comes with frame `close_frame` (0:
// none). With S up at the first frame, that frame and every frame equal to it are title
// frames. The routine never returns.
void RunRoutine(int s_frame, int close_frame) {
  seen.dir = MakeGameFolder();
  std::filesystem::current_path(seen.dir);
  std::ofstream("highscore.dat", std::ios::binary) << std::string(2, '\0');
  headless::HoldKeyAfterFlips(kKeyS, s_frame);
  headless::OnPresent([s_frame, close_frame](const uint32_t* pixels) {
    const int frame = seen.title_frames + seen.other_frames + 1;
    if (frame == 1 && s_frame > 0) seen.title.assign(pixels, pixels + 640 * 500);
    if (!seen.title.empty() && std::equal(seen.title.begin(), seen.title.end(), pixels)) {
      seen.title_frames++;
    } else {
      seen.other_frames++;
    }
    if (frame == close_frame) headless::PostClose();
    seen.last_frame_ms = headless::Now();
    const auto texts = headless::TakeTexts();
    if (!texts.empty()) seen.last_text = texts.back().text;
  });
  std::atexit(TellAtExit);
  MainRoutine();
}

// A fresh process each: the routine starts the whole platform and ends the process itself.
class MainRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(MainRoutineTest, CloseOnTheTitleWaitsForSThenEndsBeforeAnyPass) {
  EXPECT_EXIT(RunRoutine(10, 3), testing::ExitedWithCode(0),
              "^title frames 10, other frames 0;.*; sounds sounds/title.ogg sounds/music.ogg; "
              "highscore.dat 00 00\n$");
}

TEST_F(MainRoutineTest, GameOverShowsTheScoreThenEndsFiveSecondsLater) {
  EXPECT_EXIT(RunRoutine(0, 0), testing::ExitedWithCode(0),
              "^title frames 0, other frames [0-9]+; last text 'Out of time Score: 2', ended "
              "5000 ms after the last frame; .*; highscore.dat 02 00\n$");
}

}  // namespace
