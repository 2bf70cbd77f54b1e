// The replay tool end to end: the first pass, the ways a run ends, keys P and M,
// script faults, and the same trace on every run.
#include "replay_runner.h"

namespace {

TEST(ReplayTest, FirstPassShowsTheStartValues) {
  ReplayFolder folder;
  ReplayRun run = folder.Run("\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  const std::string& first = run.lines[0];
  EXPECT_EQ(Field(first, "pass"), 1);
  EXPECT_EQ(Field(first, "timeremaining"), 599);
  EXPECT_EQ(Field(first, "tractsremaining"), 10);
  EXPECT_EQ(Field(first, "receptivetime"), 268);
  EXPECT_EQ(Field(first, "poweruptime"), 113);  // one pass counted down from 114
  EXPECT_EQ(Field(first, "poweruptime2"), 407);
  EXPECT_EQ(Field(first, "entities"), 20);
  EXPECT_EQ(Field(first, "file"), -1);
  EXPECT_EQ(run.lines[1], "{\"end\":\"script\"}");
}

TEST(ReplayTest, GameOverLineCarriesTheFinalTextAndEndsTheTrace) {
  ReplayFolder folder;
  ReplayRun run = folder.Run("2000*\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_GE(run.lines.size(), 2u);
  const std::string& last = run.lines[run.lines.size() - 2];
  EXPECT_LT(Field(last, "timeremaining"), 0);
  std::string score = std::to_string(Field(last, "score"));
  // The final pass may also say "You have no more tracts" under the game-over text.
  std::string texts = ArrayField(last, "texts");
  EXPECT_NE(texts.find("[\"Out of time Score: " + score + "\",320,250]]"), std::string::npos)
      << texts;
  EXPECT_EQ(run.lines.back(), "{\"end\":\"gameover\"}");
  EXPECT_EQ(Field(run.lines[0], "pass"), 1);
}

TEST(ReplayTest, CloseEndsAfterItsPass) {
  ReplayFolder folder;
  ReplayRun run = folder.Run("\n\nclose\n\n\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(Field(run.lines[2], "pass"), 3);
  EXPECT_EQ(run.lines[3], "{\"end\":\"close\"}");
}

TEST(ReplayTest, KeysPAndMAddOneEachPassOfficerFirst) {
  ReplayFolder folder;
  ReplayRun run = folder.Run("3* p m\n");
  ASSERT_EQ(run.status, 0) << run.err;
  for (int pass = 0; pass < 3; pass++) {
    EXPECT_EQ(Field(run.lines[pass], "entities"), 22 + 2 * pass);
  }
  std::string dudes = ArrayField(run.lines[0], "dudes");
  // The two newest entities: an officer (kind 3, refusing) then a receptive kind 1.
  std::regex last_two(R"(\[-?\d+,\d+,3,[12],\d,\d+,0,0,0\],\[-?\d+,\d+,1,[12],\d,\d+,1,0,0\]\]$)");
  EXPECT_TRUE(std::regex_search(dudes, last_two)) << dudes.substr(dudes.size() - 120);
}

TEST(ReplayTest, ScriptFaultsNameTheLineAndPrintNoTrace) {
  const char* bad[] = {"up\nfly\n", "x* up\n", "\ntitle 3\n", "title\n", "9999999999* up\n"};
  for (const char* script : bad) {
    ReplayFolder folder;
    ReplayRun run = folder.Run(script);
    EXPECT_EQ(run.status, 2) << script;
    EXPECT_TRUE(run.lines.empty()) << script;
    EXPECT_NE(run.err.find("line "), std::string::npos) << run.err;
  }
}

TEST(ReplayTest, SameScriptSameTraceAndFramesOnRequest) {
  const std::string script = "title 2\n# a walk\n20* up right\n10* p\n30* left down\n5* m z\n";
  ReplayFolder a, b;
  std::filesystem::create_directories(b.dir() / "frames");
  ReplayRun first = a.Run(script);
  ReplayRun second = b.Run(script, "--frames '" + (b.dir() / "frames").string() + "'");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_EQ(first.lines.size(), 66u);
  for (const char* name :
       {"title-00001.png", "title-00002.png", "pass-00001.png", "pass-00065.png"}) {
    EXPECT_TRUE(std::filesystem::exists(b.dir() / "frames" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(b.dir() / "frames" / "title-00003.png"));
}

}  // namespace
