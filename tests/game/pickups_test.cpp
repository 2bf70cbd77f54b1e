// The car, the three pickups with their countdowns, re-arms and parked places, and the boost.
#include "game_fixture.h"

namespace {

using PickupsTest = GameTest;

TEST_F(PickupsTest, ReceptivenessPickupWaitsWhileTheScoreIsTwentyOrLess) {
  g.score = 20;
  g.receptivetime = 2;
  for (int i = 0; i < 50; i++) PickupSteps(g);
  EXPECT_EQ(g.receptivetime, 2);
  EXPECT_EQ(g.receptivex, -300);
  EXPECT_EQ(g.receptivey, -100);
  g.score = 21;
  PickupSteps(g);
  EXPECT_EQ(g.receptivetime, 1);
  EXPECT_EQ(g.receptivex, -400);
  PickupSteps(g);  // placed in the pass after the one that lowers it to 1
  EXPECT_EQ(g.receptivetime, 0);
  EXPECT_TRUE(g.receptivex >= 60 && g.receptivex <= 615);
  EXPECT_TRUE(g.receptivey >= 160 && g.receptivey <= 460);
}

TEST_F(PickupsTest, CollectedPickupsKeepTheirYAndPayOut) {
  g.receptivex = g.x;
  g.receptivey = g.y;
  g.receptivetime = 0;
  g.score = 30;
  PickupSteps(g);
  EXPECT_EQ(g.receptivex, -200);
  EXPECT_EQ(g.receptivey, 200);
  EXPECT_EQ(g.receptivecountdown, 300);
  EXPECT_EQ(g.timeremaining, 650);
  EXPECT_TRUE(g.receptivetime >= 100 && g.receptivetime <= 500);
  PickupSteps(g);
  EXPECT_EQ(g.receptivex, -400);  // parked further while its countdown moves
  EXPECT_EQ(g.receptivey, 200);
  EXPECT_EQ(g.receptivecountdown, 299);

  g.randx = g.x;
  g.randy = g.y;
  g.poweruptime = 0;
  g.tractsremaining = 10;
  PickupSteps(g);
  EXPECT_EQ(g.tractsremaining, 15);
  EXPECT_EQ(g.randx, -200);
  EXPECT_EQ(g.randy, 200);
  EXPECT_EQ(headless::TakeSounds(),
            (std::vector<std::string>{"sounds/powerup.wav", "sounds/powerup.wav"}));
}

TEST_F(PickupsTest, ReArmsDrawFromTheScoresBand) {
  // Band edges join the band above, so a pickup collected there comes back.
  const struct {
    int score, lo, hi;
  } receptive[] = {{30, 100, 500}, {49, 100, 500},  {50, 300, 800}, {65, 300, 800},
                   {79, 300, 800}, {80, 500, 1000}, {85, 500, 1000}},
    bundle[] = {{10, 20, 500},  {49, 20, 500},   {50, 200, 600},
                {60, 200, 600}, {70, 500, 1000}, {75, 500, 1000}};
  for (const auto& c : receptive) {
    g.score = c.score;
    g.receptivex = g.x;
    g.receptivey = g.y;
    g.receptivetime = 0;
    uint32_t state = RandState();
    PickupSteps(g);
    SetRandState(state);
    EXPECT_EQ(g.receptivetime, Rand(c.lo, c.hi)) << c.score;
  }
  for (const auto& c : bundle) {
    g.score = c.score;
    g.randx = g.x;
    g.randy = g.y;
    g.poweruptime = 0;
    g.receptivetime = 0;  // shown but out of reach: no draw of its own
    g.receptivex = -200;
    uint32_t state = RandState();
    PickupSteps(g);
    SetRandState(state);
    EXPECT_EQ(g.poweruptime, Rand(c.lo, c.hi)) << c.score;
  }
}

TEST_F(PickupsTest, CarRefillsOnlyAnEmptyStock) {
  g.x = 420;
  g.y = 360;
  g.tractsremaining = 1;
  CarTest(g);
  EXPECT_EQ(g.tractsremaining, 1);
  EXPECT_TRUE(headless::TakeSounds().empty());
  g.tractsremaining = 0;
  CarTest(g);
  CarTest(g);
  EXPECT_EQ(g.tractsremaining, 10);
  EXPECT_EQ(g.timeremaining, 630);
}

TEST_F(PickupsTest, BoostLengthensExactlyTheHundredPassesAfterCollection) {
  EntityList.clear();
  g.randx2 = g.x;
  g.randy2 = g.y;
  g.poweruptime2 = 0;
  Hold({kKeyRight});
  g.x = 100;
  g.randx2 = 100;
  std::vector<int> steps;
  for (int pass = 0; pass < 103; pass++) {
    int before = g.x;
    Pass(g);
    steps.push_back(g.x - before);
    if (g.x > 500) g.x = 100;  // stay clear of the right bound
    g.randx2 = -200;
    g.poweruptime2 = 1000;  // no second collection within the run
  }
  EXPECT_EQ(steps[0], 5);  // the collecting pass itself is not boosted
  for (int i = 1; i <= 100; i++) EXPECT_EQ(steps[i], 8) << "pass " << i + 1;
  EXPECT_EQ(steps[101], 5);
}

TEST_F(PickupsTest, BonusReachesTheRecyclesOfTheNextThreeHundredPasses) {
  g.receptivecountdown = 0;
  g.receptivex = g.x;
  g.receptivey = g.y;
  g.receptivetime = 0;
  g.score = 200;
  PickupSteps(g);  // collected in pass P, after that pass's walk
  g.receptivex = -200;
  for (int pass = 1; pass <= 301; pass++) {
    dudes& d = Only(1, 1, 1101, 300, 1);
    d.receptive = 0;
    Recycle(g, d);
    if (pass <= 300) {
      EXPECT_EQ(d.receptive, 1) << "pass P+" << pass;
    }
    PickupSteps(g);
  }
  EXPECT_EQ(g.receptivecountdown, 0);
}

}  // namespace
