// The hero step: keys in their order on one state, cells per direction, bounds, boost.
#include "game_fixture.h"

namespace {

using HeroTest = GameTest;

// One hero walk: the start position, animation cell and boost count, the keys held throughout, and
// the expected x, y and cell after each successive HeroStep.
struct HeroCase {
  const char* what;
  int x, y, frame, quick;
  std::vector<int> keys;
  std::vector<std::array<int, 3>> after;  // x, y, frame after each pass
};

TEST_F(HeroTest, Walks) {
  const HeroCase cases[] = {
      {"up from 163 stops at 160", 200, 163, 3, 0, {kKeyUp}, {{200, 160, 0}, {200, 160, 1}}},
      {"right from 612", 612, 300, 3, 0, {kKeyRight}, {{615, 300, 4}, {615, 300, 5}}},
      {"left from 4 stops at 2", 4, 300, 3, 0, {kKeyLeft}, {{2, 300, 10}, {2, 300, 9}}},
      {"left from cell 3",
       300,
       300,
       3,
       0,
       {kKeyLeft},
       {{295, 300, 10}, {290, 300, 9}, {285, 300, 10}, {280, 300, 9}}},
      {"down from 458 boosted", 300, 458, 3, 3, {kKeyDown}, {{300, 460, 6}}},
      {"up boosted", 300, 300, 0, 3, {kKeyUp}, {{300, 292, 1}}},
      {"right after an up walk ended on 0",
       300,
       300,
       0,
       0,
       {kKeyRight},
       {{305, 300, 1}, {310, 300, 2}, {315, 300, 3}, {320, 300, 4}, {325, 300, 5}, {330, 300, 3}}},
      {"up and right from the start",
       200,
       200,
       3,
       0,
       {kKeyUp, kKeyRight},
       {{205, 195, 1}, {210, 190, 3}, {215, 185, 1}}},
      {"down and right", 300, 300, 0, 0, {kKeyDown, kKeyRight}, {{305, 305, 3}, {310, 310, 3}}},
      {"up and left", 300, 300, 0, 0, {kKeyUp, kKeyLeft}, {{295, 295, 10}, {290, 290, 10}}},
      {"up and down at 160", 300, 160, 3, 0, {kKeyUp, kKeyDown}, {{300, 165, 6}, {300, 165, 6}}},
      {"right and left at 612", 612, 300, 3, 0, {kKeyRight, kKeyLeft}, {{610, 300, 10}}},
      {"no key", 300, 300, 7, 0, {}, {{300, 300, 7}}},
  };
  // Each case sets its own position, cell and boost count, so nothing carries over from the case
  // before; a boost of 3 makes the up step 8 pixels instead of 5, as in 300 to 292.
  for (const auto& c : cases) {
    g.x = c.x;
    g.y = c.y;
    g.frame = c.frame;
    g.quickmovement = c.quick;
    // Clears every key the fixture knows before the case holds its own, so keys from the previous
    // case are not still down.
    ReleaseKeys();
    for (int k : c.keys) headless::SetKey(k, true);
    for (std::size_t i = 0; i < c.after.size(); i++) {
      // Only the hero step runs, with no walk, pickups or contacts, and the keys stay held across
      // calls, so each expected triple follows from the previous one: "left from cell 3" goes 300,
      // 295, 290 with the cell swapping between 10 and 9.
      HeroStep(g);
      EXPECT_EQ((std::array<int, 3>{g.x, g.y, g.frame}), c.after[i])
          << c.what << ", pass " << i + 1;
    }
  }
}

// GameTest's set-up has already run StartUp, TitleScreen and SwitchToPlay, so this is the hero
// where play begins.
TEST_F(HeroTest, StartsAtTwoHundredFacingRight) {
  EXPECT_EQ(g.x, 200);
  EXPECT_EQ(g.y, 200);
  EXPECT_EQ(g.frame, 3);
}

}  // namespace
