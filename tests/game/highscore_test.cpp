// "highscore.dat": reading short and long files, Z writes in place, the game-over write and
// its timing, and the file choices: created when missing, capped at 65535, faults reported.
#include "game_fixture.h"
#include "replay_runner.h"

namespace {

// Each case pairs the bytes in highscore.dat with the value read from them: "\x2c\x01" gives 0x2c
// + 0x01 * 256 = 300, bytes past the second are ignored, a single byte is read as itself and an
// empty file gives 0.
TEST(HighScoreFileTest, ReadsTheFirstTwoBytesLittleEndian) {
  const struct {
    std::string bytes;
    int highscore;
  } cases[] = {{"", 0},
               {"\x07", 7},
               {std::string("\x2c\x01", 2), 300},
               {std::string("\xff\xff\x09", 3), 65535}};
  for (const auto& c : cases) {
    ReplayFolder folder;
    folder.WriteFile("highscore.dat", c.bytes);
    // The script's one empty line runs a single pass; run.lines[0] carries its fields, "highscore"
    // for what the game shows and "file" for what the file holds.
    ReplayRun run = folder.Run("\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Field(run.lines[0], "highscore"), c.highscore) << c.bytes.size() << " bytes";
    EXPECT_EQ(Field(run.lines[0], "file"), c.highscore);
  }
}

TEST(HighScoreFileTest, ZWritesTheScoreInPlaceEveryPassKeepingLaterBytes) {
  ReplayFolder folder;
  // A one-mebibyte tail checks that each write replaces only the first two bytes, without
  // truncating or touching the rest.
  std::string tail(1 << 20, 'q');
  folder.WriteFile("highscore.dat", std::string("\x2c\x01", 2) + tail);
  ReplayRun run = folder.Run("5* z\n\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Field(run.lines[0], "file"), 0);         // lowered to the score
  EXPECT_EQ(Field(run.lines[0], "highscore"), 300);  // the display keeps the old one
  EXPECT_EQ(folder.ReadFile("highscore.dat"), std::string(2, '\0') + tail);
}

TEST(HighScoreFileTest, WriteMakesAShortFileTwoBytesAndAMissingOneAppear) {
  // A one-byte file and a missing file both end up holding exactly two zero bytes, the score 0,
  // after one pass with Z held.
  for (const char* start : {"\x07", ""}) {
    ReplayFolder folder;
    if (*start) folder.WriteFile("highscore.dat", start);
    ReplayRun run = folder.Run("z\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.ReadFile("highscore.dat"), std::string(2, '\0'));
  }
}

TEST(HighScoreFileTest, DirectoryInItsPlaceIsReportedOnceAndTheGameGoesOn) {
  ReplayFolder folder;
  // A directory named highscore.dat makes both the start-up read and every write fail.
  std::filesystem::create_directory(folder.dir() / "highscore.dat");
  ReplayRun run = folder.Run("10* z\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines.size(), 11u);
  EXPECT_EQ(Field(run.lines[0], "highscore"), 0);
  // One line at start-up, one for the writes however many passes fail.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  EXPECT_NE(run.err.find("highscore.dat"), std::string::npos);
}

using HighScoreTest = GameTest;

// The first two bytes of highscore.dat in the scratch working folder, little-endian; -1 when two
// bytes cannot be read, including a missing file.
int StoredValue() {
  std::ifstream in("highscore.dat", std::ios::binary);
  unsigned char b[2] = {0, 0};
  if (!in.read(reinterpret_cast<char*>(b), 2)) return -1;
  return b[0] | b[1] << 8;
}

// With no entities, no contact can change the time in the next pass, and a time of 0 makes that
// pass end the game.
void EndInThisPass(Game& g) {
  EntityList.clear();
  g.timeremaining = 0;
}

// A score equal to the high score does not beat it, so game over leaves timetowrite at 0 and the
// file at 5.
TEST_F(HighScoreTest, EqualScoreIsNeverWritten) {
  std::ofstream("highscore.dat", std::ios::binary) << std::string("\x05\x00", 2);
  g.highscore = 5;
  g.score = 5;
  Pass(g);
  EndInThisPass(g);
  EXPECT_EQ(Pass(g), PassEnd::kGameOver);
  EXPECT_EQ(g.timetowrite, 0);
  EXPECT_EQ(StoredValue(), 5);
}

// The first pass raises highscore to 6 without writing; the game-over pass then writes the score
// it holds by then, 9.
TEST_F(HighScoreTest, BeatenInAnEarlierPassIsWrittenAtGameOverWithTheFinalScore) {
  std::ofstream("highscore.dat", std::ios::binary) << std::string("\x05\x00", 2);
  g.highscore = 5;
  g.score = 6;
  Pass(g);
  EXPECT_EQ(g.highscore, 6);
  EXPECT_EQ(StoredValue(), 5);  // nothing written during play: a close now keeps 5
  g.score = 9;
  EndInThisPass(g);
  EXPECT_EQ(Pass(g), PassEnd::kGameOver);
  EXPECT_EQ(StoredValue(), 9);
}

TEST_F(HighScoreTest, BeatenOnlyInTheFinalPassIsNotWritten) {
  std::ofstream("highscore.dat", std::ios::binary) << std::string("\x05\x00", 2);
  g.highscore = 5;
  g.score = 6;
  EndInThisPass(g);
  EXPECT_EQ(Pass(g), PassEnd::kGameOver);
  EXPECT_EQ(StoredValue(), 5);
}

// 70000 does not fit the two-byte field, so the file gets 65535 while the score itself stays
// 70000.
TEST_F(HighScoreTest, ScoresAboveTheFieldAreStoredAsItsLargestValue) {
  std::ofstream("highscore.dat", std::ios::binary) << std::string("\x05\x00", 2);
  g.score = 70000;
  Hold({kKeyZ});
  KeyZ(g);
  EXPECT_EQ(StoredValue(), 65535);
  EXPECT_EQ(g.score, 70000);
}

// A fault is said once while it lasts; a write that goes through ends it, so the next
// fault is said again.
TEST_F(HighScoreTest, WriteFaultIsReportedAgainAfterAWriteWentThrough) {
  namespace fs = std::filesystem;
  // Two failing writes give one report, a write after the directory is removed goes through and
  // stores 0, and a failure after that is reported again: two lines in all.
  Hold({kKeyZ});
  testing::internal::CaptureStderr();
  fs::create_directory("highscore.dat");
  KeyZ(g);
  KeyZ(g);
  fs::remove("highscore.dat");
  KeyZ(g);
  const int stored = StoredValue();
  fs::remove("highscore.dat");
  fs::create_directory("highscore.dat");
  KeyZ(g);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // Different first and last positions show that both reports name the file.
  EXPECT_NE(err.find("highscore.dat"), err.rfind("highscore.dat")) << err;
}

}  // namespace
