// What the player sees: every image a frame draws, in drawing order, against the game's state
// when the frame is presented: the title picture alone on the title screen; then the
// background, the walked entities, the hero, the display's icons, the car and the pickups.
// Beside that, a few frames of the played game must equal those kept in
// tests/golden/frames/play, which are morlavix-replay --frames output for play.keys; an
// intended change of the picture remakes them the same way, after a look at them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "game_fixture.h"
#include "images.h"
#include "replay.h"
#include "script.h"

namespace {

using headless::Draw;

constexpr float kPlayScale = 1.4f;

// Entity kinds 1, 2, 4 and 5 are passers-by, 3 a police officer.
std::string StripOf(int kind) {
  const char* const strips[] = {"graphics/dude1.png", "graphics/dude2.png", "graphics/cop.png",
                                "graphics/dude3.png", "graphics/dude4.png"};
  return kind >= 1 && kind <= 5 ? strips[kind - 1] : "no strip for kind " + std::to_string(kind);
}

Draw InPlay(const std::string& file, float x, float y, int cell) {
  return Draw{file, x, y, cell, kPlayScale, kPlayScale};
}

// Whether the walk reached entity i of a pass that began with `listed` entities: every
// entity it walks leaves the animation step off the cell 0 it was created with, and officers
// appended while it handled the list's last entity wait for the next pass.
bool Walked(std::size_t i, std::size_t listed) { return i < listed || EntityList[i].frame != 0; }

// The frame of a pass, from the state at its presentation. The game-over frame stops after
// the hero: its text follows, and nothing after it in the pass runs.
std::vector<Draw> PassDraws(const Game& g, std::size_t listed) {
  std::vector<Draw> draws{InPlay("graphics/background.png", 0, 0, 0)};
  for (std::size_t i = 0; i < EntityList.size(); ++i) {
    const dudes& d = EntityList[i];
    if (Walked(i, listed)) draws.push_back(InPlay(StripOf(d.kind), d.x, d.y, d.frame));
  }
  draws.push_back(InPlay("graphics/morlavix2.PNG", g.x, g.y, g.frame));
  if (g.timeremaining < 0) return draws;
  const float rx = static_cast<float>(g.randx), ry = static_cast<float>(g.randy);
  const float sx = static_cast<float>(g.randx2), sy = static_cast<float>(g.randy2);
  const float px = static_cast<float>(g.receptivex), py = static_cast<float>(g.receptivey);
  draws.insert(
      draws.end(),
      {InPlay("graphics/clock.png", 0, -10, 0), InPlay("graphics/powerup.png", 400, -10, 0),
       InPlay("graphics/twingo.png", 400, 350, 0), InPlay("graphics/powerup.png", rx, ry, 0),
       InPlay("graphics/speed.png", sx, sy, 0), InPlay("graphics/receptive.png", px, py, 0)});
  return draws;
}

std::string Describe(const Draw& d) {
  std::ostringstream out;
  out << (d.file.empty() ? "(no image)" : d.file) << " at (" << d.x << ", " << d.y << ") cell "
      << d.cell << ", scale " << d.scale_x << " x " << d.scale_y;
  return out.str();
}

bool Same(const Draw& a, const Draw& b) {
  return a.file == b.file && a.x == b.x && a.y == b.y && a.cell == b.cell &&
         a.scale_x == b.scale_x && a.scale_y == b.scale_y;
}

// "" when the frame drew exactly what was expected, else its first difference.
std::string FirstDifference(const std::vector<Draw>& expected, const std::vector<Draw>& drawn) {
  for (std::size_t i = 0; i < std::max(expected.size(), drawn.size()); ++i) {
    const bool both = i < expected.size() && i < drawn.size();
    if (both && Same(expected[i], drawn[i])) continue;
    std::ostringstream out;
    out << "draw " << i + 1 << " of " << drawn.size() << " (" << expected.size() << " expected): ";
    if (both) {
      out << Describe(drawn[i]) << ", expected " << Describe(expected[i]);
    } else if (i < drawn.size()) {
      out << "extra " << Describe(drawn[i]);
    } else {
      out << "missing " << Describe(expected[i]);
    }
    return out.str();
  }
  return "";
}

// "" when the frame shows the picture stored in the PNG file, else how it differs.
std::string AgainstPicture(const uint32_t* frame, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  images::Picture picture;
  std::string why;
  if (!images::Decode(bytes, &picture, &why)) return file + ": " + why;
  if (picture.width != 640 || picture.height != 500) return file + " is not 640 x 500";
  std::size_t count = 0, first = 0;
  for (std::size_t i = picture.pixels.size(); i-- > 0;) {
    if (((frame[i] ^ picture.pixels[i]) & 0xFFFFFFu) == 0) continue;
    ++count;
    first = i;
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ from " + file + ", the first at (" +
         std::to_string(first % 640) + ", " + std::to_string(first / 640) + ")";
}

// Judges every presented frame as it is presented, and notes which sights the frames held.
struct FrameCheck {
  explicit FrameCheck(const Game& game) : g(game) {}

  const Game& g;
  bool in_title = true;
  std::size_t listed = 0;  // entities in the list when the current pass began
  int title_frames = 0, passes = 0, faulty = 0;
  std::string first_fault;
  std::set<std::string> seen;
  std::vector<long> strips;  // entity strips each pass drew
  std::string golden_dir;    // frames stored here as NAME.png must match bit for bit
  std::vector<std::string> golden_faults;
  int golden_matched = 0;

  void Presented(const uint32_t* pixels) {
    const std::vector<Draw> drawn = headless::TakeDraws();
    const int number = in_title ? ++title_frames : ++passes;
    const std::string where = (in_title ? "title frame " : "pass ") + std::to_string(number);
    const std::vector<Draw> expected =
        in_title ? std::vector<Draw>{{"graphics/menu.jpg", 0, 0, 0, 1, 1}} : PassDraws(g, listed);
    const std::string fault = FirstDifference(expected, drawn);
    if (!fault.empty() && faulty++ == 0) first_fault = where + ": " + fault;
    CompareStored(pixels, number, where);
    if (in_title) return;
    NoteSights();
    strips.push_back(std::count_if(drawn.begin(), drawn.end(), [](const Draw& d) {
      return d.file.rfind("graphics/dude", 0) == 0 || d.file == "graphics/cop.png";
    }));
  }

  // Stored frames carry the names the replay tool's --frames gives them.
  void CompareStored(const uint32_t* pixels, int number, const std::string& where) {
    if (golden_dir.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "/%s-%05d.png", in_title ? "title" : "pass", number);
    const std::string stored = golden_dir + name;
    if (!std::filesystem::exists(stored)) return;
    const std::string fault = AgainstPicture(pixels, stored);
    if (fault.empty()) {
      ++golden_matched;
    } else {
      golden_faults.push_back(where + ": " + fault);
    }
  }

  void NoteSights() {
    for (std::size_t i = 0; i < EntityList.size(); ++i) {
      const dudes& d = EntityList[i];
      if (!Walked(i, listed)) continue;
      if (i >= listed) seen.insert("entities added in the pass that draws them");
      const bool tract = d.gotit == 1;
      if (d.direction == 1) {
        seen.insert(tract && d.kind != 3 ? "right-walker with a tract" : "right-walker, cells 0-2");
      } else {
        seen.insert(tract ? "left-walker with a tract" : "left-walker without a tract");
      }
    }
    if (g.quickmovement > 0) seen.insert("speed boost");
    const auto on_stage = [](int x, int y) { return x >= 60 && x <= 615 && y >= 160 && y <= 460; };
    if (on_stage(g.randx, g.randy) && on_stage(g.randx2, g.randy2) &&
        on_stage(g.receptivex, g.receptivey)) {
      seen.insert("all three pickups on the stage");
    }
    if (g.timeremaining < 0) seen.insert("game over");
  }
};

// A fixture whose draws are on the record for its tests.
template <typename Base>
class Recording : public Base {
 public:
  void SetUp() override {
    Base::SetUp();
    headless::RecordDraws(true);
  }
  void TearDown() override {
    headless::RecordDraws(false);
    Base::TearDown();
  }
};

using DrawingTest = Recording<GameFolderTest>;  // the test starts the game itself
using DrawnPassTest = Recording<GameTest>;      // a game past its title screen

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(MORLAVIX_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct WholeGame {
  const char* what;
  std::string script;
  std::set<std::string> sights;  // what its frames must show, or the game proves too little
  const char* golden;            // folder of stored frames under tests/golden/frames, or ""
  int golden_frames;
};

TEST_F(DrawingTest, EveryFrameOfWholeGamesDrawsWhatTheStateHolds) {
  const WholeGame games[] = {
      {"the golden played game",
       "title 3\n" + ReadSource("tests/golden/play.keys"),
       {"right-walker, cells 0-2", "right-walker with a tract", "left-walker without a tract",
        "left-walker with a tract", "speed boost", "all three pickups on the stage",
        "entities added in the pass that draws them", "game over"},
       "play",
       2},
      {"P and M held, then left to run out",
       "title 1\n20* p m\n100000*\n",
       {"entities added in the pass that draws them", "game over"},
       "",
       0},
  };
  for (const WholeGame& game : games) {
    SCOPED_TRACE(game.what);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(game.script, script, error)) << error;
    SetRandState(4660);
    EntityList.clear();
    headless::TakeDraws();
    Game g{};
    FrameCheck check{g};
    if (*game.golden) {
      check.golden_dir = std::string(MORLAVIX_SOURCE_DIR) + "/tests/golden/frames/" + game.golden;
    }
    headless::OnPresent([&check](const uint32_t* pixels) { check.Presented(pixels); });
    headless::HoldKeyAfterFlips(kKeyS, script.title_frames);
    StartUp(g);
    TitleScreen(g);
    SwitchToPlay(g);
    check.in_title = false;
    bool over = false;
    for (const ScriptLine& line : script.lines) {
      for (uint64_t i = 0; i < line.count && !over; ++i) {
        HoldScriptKeys(line);
        check.listed = EntityList.size();
        over = Pass(g) == PassEnd::kGameOver;
      }
    }
    ReleaseKeys();
    EXPECT_EQ(check.title_frames, script.title_frames);
    EXPECT_EQ(check.faulty, 0) << check.faulty << " of " << check.title_frames + check.passes
                               << " frames drew something else; the first, " << check.first_fault;
    EXPECT_EQ(check.golden_matched, game.golden_frames)
        << "stored frames: " << testing::PrintToString(check.golden_faults);
    for (const std::string& sight : game.sights) {
      EXPECT_TRUE(check.seen.count(sight)) << "no frame showed " << sight;
    }
  }
}

// A raid called by the list's last entity: its officers are first drawn in the next pass.
TEST_F(DrawnPassTest, RaidOfficersAreDrawnFromThePassThatWalksThem) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last ? "the last entity calls the raid" : "an earlier entity calls the raid");
    EntityList.clear();
    if (last) Add(1, 1, -500, 300, 1);
    Add(1, 1, static_cast<float>(g.x), static_cast<float>(g.y), 1);  // takes the 30th tract
    if (!last) Add(1, 1, -500, 300, 1);
    g.raid = 29;
    FrameCheck check{g};
    check.in_title = false;
    headless::OnPresent([&check](const uint32_t* pixels) { check.Presented(pixels); });
    headless::TakeDraws();
    for (int pass = 0; pass < 2; ++pass) {
      check.listed = EntityList.size();
      ASSERT_EQ(Pass(g), PassEnd::kGoOn);
    }
    ASSERT_EQ(EntityList.size(), 17u);
    EXPECT_EQ(check.faulty, 0) << check.first_fault;
    EXPECT_EQ(check.strips, (std::vector<long>{last ? 2 : 17, 17}));
  }
}

}  // namespace
