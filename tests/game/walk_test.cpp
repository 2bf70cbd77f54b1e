// The entity walk: cell sequences, movement, recycling bounds, draws and bands, and the cursor
// rule for officers a raid appends during the walk.
#include "game_fixture.h"

namespace {

using WalkTest = GameTest;

// The cells field holds the frame seen after each Animate and Move step, starting from
// start_frame.
struct CellCase {
  const char* what;
  int kind, direction, gotit, start_frame;
  std::vector<int> cells;
};

TEST_F(WalkTest, CellSequences) {
  // Plain walkers cycle 1, 2, 0 to the right and 6, 8 to the left. A left-walker with a tract
  // settles on 9, 11, and from 8 it passes through 10 first. A right-walker with a tract cycles 3,
  // 4, 5, while an officer (kind 3) keeps the plain right cells.
  const CellCase cases[] = {
      {"new right-walker", 1, 1, 0, 0, {1, 2, 0, 1, 2, 0}},
      {"new left-walker", 2, 2, 0, 0, {6, 8, 6, 8}},
      {"left-walker with a tract from 8", 1, 2, 1, 8, {10, 9, 11, 9, 11}},
      {"left-walker with a tract from 6", 1, 2, 1, 6, {9, 11, 9, 11}},
      {"right-walker with a tract", 4, 1, 1, 0, {3, 4, 5, 3}},
      {"right-walking officer with a tract", 3, 1, 1, 0, {1, 2, 0}},
      {"left-walking officer with a tract", 3, 2, 1, 0, {9, 11, 9}},
  };
  for (const auto& c : cases) {
    dudes& d = Only(c.kind, c.direction, 300, 300, 2);
    d.gotit = c.gotit;
    d.frame = c.start_frame;
    std::vector<int> seen;
    // Animate runs before Move, as in a pass, and the frame is read only after both have run.
    for (std::size_t i = 0; i < c.cells.size(); i++) {
      Animate(d);
      Move(d);
      seen.push_back(d.frame);
    }
    EXPECT_EQ(seen, c.cells) << c.what;
  }
}

TEST_F(WalkTest, LeftWalkersMoveTwiceTheirSpeedAndAreTestedHalfWay) {
  // With speed 3, Animate takes x from 500 to 497 and Move takes it to 494, so a left-walker
  // covers twice its speed each pass.
  dudes& left = Only(1, 2, 500, 300, 3);
  Animate(left);
  EXPECT_EQ(left.x, 497.0f);  // where the contact step sees it
  Move(left);
  EXPECT_EQ(left.x, 494.0f);
  // A right-walker is untouched by Animate, and only Move adds its speed: 100 + 7 = 107.
  dudes& right = Only(3, 1, 100, 300, 7);
  Animate(right);
  EXPECT_EQ(right.x, 100.0f);
  Move(right);
  EXPECT_EQ(right.x, 107.0f);
  EXPECT_EQ(right.y, 300.0f);
}

TEST_F(WalkTest, RecyclesOnlyStrictlyOutsideTheWalkingRange) {
  const struct {
    float x;
    bool recycled;
  } cases[] = {{1100, false}, {1101, true}, {-700, false}, {-701, true}};
  for (const auto& c : cases) {
    dudes& d = Only(1, c.x > 0 ? 1 : 2, c.x, 300, 1);
    uint32_t before = RandState();
    Recycle(g, d);
    // A recycle is detected by the generator state changing, since recycling always draws.
    EXPECT_EQ(RandState() != before, c.recycled) << c.x;
    if (c.recycled) {
      EXPECT_TRUE(d.x >= -600 && d.x <= 900) << c.x;
    }
  }
}

// The receptiveness draw comes first, so replaying the generator from before the recycle
// gives the value the band must have drawn. Several recycles a row: one draw could give
// the same value from bands of different widths.
TEST_F(WalkTest, RecycleDrawsReceptivenessFromTheScoresBand) {
  const struct {
    int score, countdown, steps;
    // A recycle takes 10 generator steps without a band and 12 with one, an extra draw of two
    // steps. The bands are 1..2 for scores 21 to 49, 1..4 for 51 to 69 and 1..8 from 71. Scores of
    // exactly 20, 50 or 70, or a nonzero countdown, draw no band.
    int band;  // the upper bound of Rand(1, band); 0 when no band applies
  } cases[] = {{20, 0, 10, 0}, {21, 0, 12, 2}, {49, 0, 12, 2}, {50, 0, 10, 0},  {51, 0, 12, 4},
               {69, 0, 12, 4}, {70, 0, 10, 0}, {71, 0, 12, 8}, {500, 0, 12, 8}, {71, 1, 10, 0}};
  for (const auto& c : cases) {
    g.score = c.score;
    g.receptivecountdown = c.countdown;
    for (int recycle = 0; recycle < 4; recycle++) {
      dudes& d = Only(1, 1, 1101, 300, 1);
      d.receptive = 0;
      const uint32_t before = RandState();
      Recycle(g, d);
      const uint32_t after = RandState();
      EXPECT_EQ(StepsBetween(before, after), c.steps)
          << "score " << c.score << " countdown " << c.countdown;
      // The generator is rewound to its state before the recycle so that the band's draw can be
      // replayed, then restored so the next recycle continues the real sequence.
      SetRandState(before);
      // Without a band, the expected receptive equals the countdown: a countdown of 0 leaves the 0
      // set above, and a countdown of 1 gives 1.
      const int expected = c.band != 0 ? Rand(1, c.band) : c.countdown;  // unchanged: still 0
      SetRandState(after);
      EXPECT_EQ(d.receptive, expected) << "score " << c.score << " countdown " << c.countdown;
    }
  }
}

TEST_F(WalkTest, RecycleKeepsWarnedFrameAndReceptiveOutsideTheBands) {
  dudes& d = Only(3, 1, 1101, 300, 7);
  d.warned = 1;
  d.frame = 11;
  d.receptive = 0;
  d.gotit = 1;
  // A score of 50 falls between bands, so receptive is not redrawn, but gotit is cleared and the
  // speed of 7 is redrawn into the range 1..5.
  g.score = 50;
  Recycle(g, d);
  EXPECT_EQ(d.warned, 1);
  EXPECT_EQ(d.frame, 11);
  EXPECT_EQ(d.receptive, 0);
  EXPECT_EQ(d.gotit, 0);
  EXPECT_TRUE(d.speed >= 1 && d.speed <= 5);
  // A nonzero countdown makes the next recycle, here at -701, set receptive to 1.
  g.receptivecountdown = 1;
  d.x = -701;
  Recycle(g, d);
  EXPECT_EQ(d.receptive, 1);
}

TEST_F(WalkTest, RecycledCellJoinsTheNewDirectionsGroup) {
  // From cell 11 a right-walker shows 0 and a left-walker 6; from cell 5 a left-walker 7.
  const struct { int from, direction, shown; } cases[] = {{11, 1, 0}, {11, 2, 6}, {5, 2, 7}};
  for (const auto& c : cases) {
    dudes& d = Only(1, c.direction, 300, 300, 1);
    d.frame = c.from;
    Animate(d);
    EXPECT_EQ(d.frame, c.shown) << c.from;
  }
}

TEST_F(WalkTest, RaidOfficersWalkThisPassUnlessTheLastEntityCalledThem) {
  // When last is false, another entity follows the giver in the list. When last is true, the giver
  // is the final entry.
  for (bool last : {false, true}) {
    EntityList.clear();
    if (last) Add(1, 1, -500, 300, 1);
    // The giver stands at the player's position, so the walk meets it during the raid.
    dudes& giver = Add(1, 1, static_cast<float>(g.x), static_cast<float>(g.y), 1);
    if (!last) Add(1, 1, -500, 300, 1);
    g.raid = 29;
    std::size_t before = EntityList.size();
    EntityWalk(g);
    ASSERT_EQ(EntityList.size(), before + 15) << last;
    EXPECT_EQ(giver.gotit, 1);
    for (std::size_t i = before; i < EntityList.size(); i++) {
      const dudes& o = EntityList[i];
      EXPECT_EQ(o.kind, 3);
      // A nonzero frame shows that the officer was animated in this same walk. This happens only
      // when the giver was not the last entity.
      EXPECT_EQ(o.frame != 0, !last) << "officer " << i << " walked: " << !last;
      if (o.direction == 1) {
        EXPECT_EQ(o.speed, 7);
      }
    }
  }
}

TEST_F(WalkTest, KeysPAndMAddAnOfficerThenAReceptivePasserByEachPass) {
  Hold({kKeyP, kKeyM});
  std::size_t before = EntityList.size();
  // Each call with P and M held appends an officer and then a receptive kind-1 passer-by, so three
  // calls add six entities.
  for (int pass = 0; pass < 3; pass++) KeysPandM(g);
  ASSERT_EQ(EntityList.size(), before + 6);
  for (std::size_t i = before; i < EntityList.size(); i += 2) {
    EXPECT_EQ(EntityList[i].kind, 3);
    EXPECT_EQ(EntityList[i].receptive, 0);
    EXPECT_EQ(EntityList[i + 1].kind, 1);
    EXPECT_EQ(EntityList[i + 1].receptive, 1);
  }
}

}  // namespace
