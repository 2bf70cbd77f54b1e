// The replay tool end to end: the first pass, the ways a run ends, keys held for their line's
// passes only, keys P and M, the command line and its faults, frames, and the same trace on
// every run.
#include <unistd.h>

#include <algorithm>
#include <set>

#include "replay_runner.h"

namespace {

std::string ReadPath(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A trace of `passes` pass lines numbered from 1, closed by the given end line.
void ExpectTrace(const ReplayRun& run, std::size_t passes, const std::string& end) {
  ASSERT_EQ(run.lines.size(), passes + 1) << run.err;
  for (std::size_t i = 0; i < passes; i++) {
    EXPECT_EQ(Field(run.lines[i], "pass"), static_cast<long long>(i + 1));
  }
  EXPECT_EQ(run.lines.back(), "{\"end\":\"" + end + "\"}");
}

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
  // The game ends long before the first line runs out: the second never runs.
  ReplayRun run = folder.Run("2000*\n5* up\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_GE(run.lines.size(), 2u);
  const std::string& last = run.lines[run.lines.size() - 2];
  EXPECT_LT(Field(last, "timeremaining"), 0);
  EXPECT_EQ(Field(last, "y"), 200);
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

TEST(ReplayTest, TraceEndsSayingHowTheRunEnded) {
  const struct {
    const char* script;
    std::size_t passes;
    const char* end;
  } cases[] = {
      {"", 0, "script"},
      {"# only a comment\ntitle 2\n", 0, "script"},
      {"3*\n0* up\n", 3, "script"},
      {"close\n", 1, "close"},
      {"\n2* close\n\n", 2, "close"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ReplayFolder folder;
    ReplayRun run = folder.Run(c.script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ExpectTrace(run, c.passes, c.end);
  }
}

// The hero starts at 200,200 and steps 5 a pass a key is held; P and M add one entity each.
TEST(ReplayTest, KeysAreHeldForTheirLinesPassesOnly) {
  const struct {
    const char* script;
    const char* field;
    std::vector<long long> values;  // the field in each pass
  } cases[] = {
      {"\nup\n3*\n", "y", {200, 195, 195, 195, 195}},
      {"\ndown\n3*\n", "y", {200, 205, 205, 205, 205}},
      {"\nright\n3*\n", "x", {200, 205, 205, 205, 205}},
      {"\nleft\n3*\n", "x", {200, 195, 195, 195, 195}},
      {"\n3* up right\nleft\n2*\n", "x", {200, 205, 210, 215, 210, 210, 210}},
      {"\n3* up right\nleft\n2*\n", "y", {200, 195, 190, 185, 185, 185, 185}},
      {"\np\n3*\n", "entities", {20, 21, 21, 21, 21}},
      {"\nm\n3*\n", "entities", {20, 21, 21, 21, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + c.field);
    ReplayFolder folder;
    ReplayRun run = folder.Run(c.script);
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectTrace(run, c.values.size(), "script");
    std::vector<long long> values;
    for (std::size_t i = 0; i + 1 < run.lines.size(); i++) {
      values.push_back(Field(run.lines[i], c.field));
    }
    EXPECT_EQ(values, c.values);
  }
}

// Z stores the score in each pass that holds it, and only in those. The walk is the start of
// the golden game, whose score rises in passes 40, 42 and 70: after and between the Zs.
TEST(ReplayTest, ZWritesTheFileOnlyInThePassesOfItsLines) {
  ReplayFolder folder;
  ReplayRun run = folder.Run(
      "z down right\n15* down right\n8* down\n17* up right\n2* up right z\n5* up right\n"
      "8* down right\n8* right\n8* down right\n2*\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectTrace(run, 74, "script");
  const std::set<long long> z_passes = {1, 42, 43};
  long long stored = -1, score = 0;  // Z comes before the pass scores: it stores the one before
  int behind = 0;                    // passes whose score the file does not hold: the bite
  for (std::size_t i = 0; i + 1 < run.lines.size(); i++) {
    long long pass = Field(run.lines[i], "pass");
    if (z_passes.count(pass)) stored = score;
    score = Field(run.lines[i], "score");
    EXPECT_EQ(Field(run.lines[i], "file"), stored) << "pass " << pass << ", score " << score;
    behind += score != stored;
  }
  EXPECT_GT(behind, 0) << "the score never moved away from the file";
  EXPECT_EQ(folder.ReadFile("highscore.dat"), std::string("\x02\x00", 2));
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
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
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

// Options come in any order; relative paths are taken from the folder the tool starts in,
// "-" reads the script from standard input, and --frames writes one PNG a presented frame.
TEST(ReplayTest, CommandLinesRunAndWriteTheirFrames) {
  const struct {
    const char* script;
    const char* args;
    std::size_t passes;
    std::set<std::string> frames;  // what out/ holds afterwards
  } cases[] = {
      {"\n", "--dir game script.keys", 1, {}},
      {"\n", "--frames out --dir game script.keys", 1, {"pass-00001.png"}},
      {"\n", "script.keys --dir game --frames out", 1, {"pass-00001.png"}},
      {"title 0\n2*\n",
       "--dir game --frames out - <script.keys",
       2,
       {"pass-00001.png", "pass-00002.png"}},
      // No --dir: the starting folder, which holds the assets too.
      {"# first\ntitle 2\n\n",
       "--frames out script.keys",
       1,
       {"title-00001.png", "title-00002.png", "pass-00001.png"}},
  };
  namespace fs = std::filesystem;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    ReplayFolder folder;
    fs::create_directories(folder.dir() / "game");
    fs::create_directories(folder.dir() / "out");
    fs::create_directory_symlink(folder.dir() / "graphics", folder.dir() / "game" / "graphics");
    fs::create_directory_symlink(folder.dir() / "sounds", folder.dir() / "game" / "sounds");
    folder.WriteFile("script.keys", c.script);
    ReplayRun run = folder.Start(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ExpectTrace(run, c.passes, "script");
    std::set<std::string> frames;
    for (const auto& entry : fs::directory_iterator(folder.dir() / "out")) {
      frames.insert(entry.path().filename().string());
      // A PNG of 640 by 500: the signature, then the header's width and height.
      std::string bytes = ReadPath(entry.path()).substr(0, 24);
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << entry.path();
      EXPECT_EQ(bytes.substr(16), std::string("\0\0\x02\x80\0\0\x01\xf4", 8)) << entry.path();
    }
    EXPECT_EQ(frames, c.frames);
    for (const auto& entry : fs::recursive_directory_iterator(folder.dir() / "game")) {
      EXPECT_NE(entry.path().extension(), ".png") << "a frame went to --dir: " << entry.path();
    }
  }
}

// Whatever keeps the tool from its job stops it with status 2 and one line naming the fault.
// A frame that cannot be written ends the trace before its pass, with no end line.
TEST(ReplayTest, ToolFaultsExitTwoWithOneLineNamingThem) {
  struct Case {
    std::string args;
    std::string names;  // what the line must say
    std::size_t traced = 0;
    std::string out = "";  // where the trace goes instead of a file the test reads
  };
  std::vector<Case> cases = {
      {"", "no SCRIPT given"},
      {"--dir", "--dir needs a folder"},
      {"script.keys --frames", "--frames needs a folder"},
      {"--dir '' script.keys", "--dir needs a folder"},
      {"--frames '' script.keys", "--frames needs a folder"},
      {"--speed 2 script.keys", "unknown option '--speed'"},
      {"script.keys script.keys", "a second SCRIPT 'script.keys'"},
      {"--dir nowhere script.keys", "cannot enter nowhere: No such file or directory"},
      {"--dir script.keys script.keys", "cannot enter script.keys: Not a directory"},
      {"--frames nowhere script.keys", "cannot write frames to nowhere: No such file"},
      {"--frames script.keys script.keys", "cannot write frames to script.keys: Not a directory"},
      {"--frames taken title.keys", "taken/title-00001.png: Is a directory"},
      {"--frames taken script.keys", "taken/pass-00002.png: Is a directory", 1},
      {"nowhere.keys", "cannot read nowhere.keys: No such file or directory"},
      {"graphics", "cannot read graphics: Is a directory"},
      {"- <graphics", "cannot read standard input: Is a directory"},
      {"script.keys", "cannot write the trace: No space left on device", 0, "/dev/full"},
  };
  // Permissions bind everyone but root.
  if (geteuid() != 0) {
    cases.push_back({"locked.keys", "cannot read locked.keys: Permission denied"});
    cases.push_back({"--frames shut script.keys", "cannot write frames to shut: Permission"});
  }
  namespace fs = std::filesystem;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ReplayFolder folder;
    folder.WriteFile("script.keys", "2*\n");
    folder.WriteFile("title.keys", "title 1\n\n");
    folder.WriteFile("locked.keys", "\n");
    fs::permissions(folder.dir() / "locked.keys", fs::perms::none);
    fs::create_directories(folder.dir() / "taken" / "title-00001.png");
    fs::create_directories(folder.dir() / "taken" / "pass-00002.png");
    fs::create_directories(folder.dir() / "shut");
    fs::permissions(folder.dir() / "shut", fs::perms::owner_read | fs::perms::owner_exec);
    ReplayRun run = folder.Start(c.args, c.out);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("morlavix-replay: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
    EXPECT_EQ(run.lines.size(), c.traced);
    for (const std::string& line : run.lines) EXPECT_EQ(line.rfind("{\"pass\":", 0), 0u) << line;
  }
}

}  // namespace
