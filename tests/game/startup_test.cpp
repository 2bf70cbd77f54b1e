// Start-up and the first passes: the first draws of the run, the initial population, the
// start values, the heads-up display they show and the cap of the time budget.
#include <algorithm>
#include <tuple>

#include "game_fixture.h"

namespace {

using StartUpTest = GameTest;

// The three countdowns come from the first generator draws of the run, so any change to the
// generator or to the order of those draws changes all three values.
TEST_F(StartUpTest, FirstThreeDrawsSetThePickupCountdowns) {
  EXPECT_EQ(g.receptivetime, 268);
  EXPECT_EQ(g.poweruptime, 114);
  EXPECT_EQ(g.poweruptime2, 408);
}

TEST_F(StartUpTest, StartValues) {
  EXPECT_EQ(g.timeremaining, 600);
  EXPECT_EQ(g.tractsremaining, 10);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.highscore, 0);
  // The coordinates are packed into arrays so that a single failure reports the whole position at
  // once.
  EXPECT_EQ((std::array<int, 2>{g.receptivex, g.receptivey}), (std::array<int, 2>{-300, -100}));
  EXPECT_EQ((std::array<int, 4>{g.randx, g.randy, g.randx2, g.randy2}),
            (std::array<int, 4>{-60, -60, -60, -60}));
  // Only the fact that the timer is set is checked, never its value.
  EXPECT_NE(g.timer, 0);
}

TEST_F(StartUpTest, InitialPopulationTakesFiveDrawsEachAndLiesOffStage) {
  ASSERT_EQ(EntityList.size(), 20u);
  for (const dudes& d : EntityList) {
    EXPECT_TRUE(d.kind >= 1 && d.kind <= 5);
    EXPECT_TRUE(d.direction == 1 || d.direction == 2);
    EXPECT_EQ(d.receptive, 1);
    EXPECT_EQ(d.gotit, 0);
    EXPECT_EQ(d.warned, 0);
    EXPECT_EQ(d.frame, 0);
    EXPECT_TRUE(d.speed >= 1 && d.speed <= 5);
    // The cast comparison rejects any fractional y, so the draw must land on a whole number
    // between 160 and 460.
    EXPECT_TRUE(d.y >= 160 && d.y <= 460 && d.y == static_cast<int>(d.y));
    // Right-walkers (direction 1) start at or left of 0, and left-walkers start between 640 and
    // 900.
    if (d.direction == 1) {
      EXPECT_TRUE(d.x >= -600 && d.x <= 0);
    } else {
      EXPECT_TRUE(d.x >= 640 && d.x <= 900);
    }
    EXPECT_NE(d.img, 0);
  }
  // 3 countdowns + 20 x 5, two generator steps a draw.
  EXPECT_EQ(StepsBetween(4660, RandState()), 2 * (3 + 100));
}

TEST_F(StartUpTest, NothingGainedOrLostEndsTheGameInPassSixHundredAndOne) {
  // With no entities nothing can give or take time, so each pass only counts the budget down by
  // one.
  EntityList.clear();  // nobody to meet
  for (int pass = 1; pass <= 600; pass++) {
    ASSERT_EQ(Pass(g), PassEnd::kGoOn) << pass;
    if (pass == 1) {
      // After the first pass the budget is 599, and 599 / 30 in integer division gives 19, the
      // value the display shows.
      EXPECT_EQ(g.timeremaining / 30, 19);
    }
  }
  EXPECT_EQ(g.timeremaining, 0);
  // Pass 601 starts with the budget at 0 and ends the game instead of stepping.
  EXPECT_EQ(Pass(g), PassEnd::kGameOver);
  auto texts = headless::TakeTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "Out of time Score: 0");
}

TEST_F(StartUpTest, FirstPassShowsTheFourTextsOfTheDisplayInTheirPlaces) {
  ASSERT_EQ(Pass(g), PassEnd::kGoOn);
  using Placed = std::tuple<std::string, float, float>;
  std::vector<Placed> seen;
  for (const auto& t : headless::TakeTexts()) seen.emplace_back(t.text, t.x, t.y);
  // Each tuple holds the text, x and y, so comparing the vectors checks the drawing order as well
  // as the places.
  EXPECT_EQ(seen, (std::vector<Placed>{{"High Score: 0", 0, 460},
                                       {"Your Score: 0", 450, 460},
                                       {"Time left: 19", 40, 0},
                                       {"Tracts left: 10", 450, 0}}));
}

// The cap comes after the pass's time step and before the display shows the budget.
TEST_F(StartUpTest, TimeCapCutsFrom1530To1200) {
  // In the first case the time step takes 1530 to 1529, which is kept and shown as 1529 / 30 = 50.
  // In the second, 1531 steps to 1530, which is cut to 1200 and shown as 40.
  const struct {
    int before_pass, after_pass;
    const char* shown;
  } cases[] = {{1530, 1529, "Time left: 50"}, {1531, 1200, "Time left: 40"}};
  for (const auto& c : cases) {
    // The list is cleared so that no entity can change the budget during the pass.
    EntityList.clear();
    g.timeremaining = c.before_pass;
    ASSERT_EQ(Pass(g), PassEnd::kGoOn);
    EXPECT_EQ(g.timeremaining, c.after_pass) << c.before_pass;
    const auto texts = TextsOf(headless::TakeTexts());
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << c.shown;
  }
}

}  // namespace
