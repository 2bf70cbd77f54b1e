// Contacts and their outcomes in table order, several in one pass, and the raids.
#include "game_fixture.h"

namespace {

using ContactsTest = GameTest;

// An entity standing right on the hero, walking right so the walk tests it where it stands.
dudes& OnHero(GameTest& t, Game& g, int kind) {
  return t.Add(kind, 1, static_cast<float>(g.x), static_cast<float>(g.y), 1);
}

TEST_F(ContactsTest, StrikeTakesStockAndTimeOnceAndSaysNothing) {
  EntityList.clear();
  dudes& cop = OnHero(*this, g, 3);
  g.tractsremaining = 1;
  g.timeremaining = 400;
  ContactStep(g, cop);
  EXPECT_EQ(g.tractsremaining, 0);
  EXPECT_EQ(g.timeremaining, 100);
  EXPECT_EQ(cop.warned, 1);
  EXPECT_TRUE(headless::TakeTexts().empty());
  EXPECT_EQ(headless::TakeSounds(), std::vector<std::string>{"sounds/hurt.wav"});
  ContactStep(g, cop);
  EXPECT_EQ(TextsOf(headless::TakeTexts()), std::vector<std::string>{"You have no more tracts"});
  g.tractsremaining = 10;  // after the car: a struck officer takes a tract like anyone
  ContactStep(g, cop);
  EXPECT_EQ(TextsOf(headless::TakeTexts()), std::vector<std::string>{"THANKS!"});
  EXPECT_EQ(g.tractsremaining, 9);
}

TEST_F(ContactsTest, OfficerMetWithAnEmptyStockStrikesAfterTheRefill) {
  EntityList.clear();
  dudes& cop = OnHero(*this, g, 3);
  g.tractsremaining = 0;
  ContactStep(g, cop);
  EXPECT_EQ(cop.warned, 0);
  g.tractsremaining = 10;
  ContactStep(g, cop);
  EXPECT_EQ(cop.warned, 1);
  EXPECT_EQ(g.tractsremaining, 0);
}

TEST_F(ContactsTest, HandOutRefusalAndNothing) {
  EntityList.clear();
  dudes& d = OnHero(*this, g, 2);
  g.score = 5;
  ContactStep(g, d);
  EXPECT_EQ(g.tractsremaining, 9);
  EXPECT_EQ(g.timeremaining, 605);
  EXPECT_EQ(g.score, 6);
  EXPECT_EQ(g.raid, 1);
  EXPECT_EQ(d.gotit, 1);
  auto texts = headless::TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "THANKS!");
  EXPECT_EQ(texts[0].x, d.x);
  EXPECT_EQ(headless::TakeSounds(), std::vector<std::string>{"sounds/given.wav"});
  ContactStep(g, d);  // already holds one
  EXPECT_TRUE(headless::TakeTexts().empty());
  EXPECT_EQ(g.score, 6);
  d.gotit = 0;
  d.receptive = 2;
  ContactStep(g, d);
  EXPECT_EQ(TextsOf(headless::TakeTexts()), std::vector<std::string>{"No!"});
  EXPECT_EQ(g.tractsremaining, 9);
  EXPECT_TRUE(headless::TakeSounds().empty());
}

TEST_F(ContactsTest, LastTractThenAnotherContactInTheSameWalk) {
  EntityList.clear();
  OnHero(*this, g, 1);
  OnHero(*this, g, 2);
  g.tractsremaining = 1;
  EntityWalk(g);
  EXPECT_EQ(TextsOf(headless::TakeTexts()),
            (std::vector<std::string>{"THANKS!", "You have no more tracts"}));
  EXPECT_EQ(g.tractsremaining, 0);
  EXPECT_EQ(g.score, 1);
}

TEST_F(ContactsTest, StrikeEndsTheGameWithThreeHundredLeftButNotWithThreeHundredAndOne) {
  for (int left : {300, 301}) {
    EntityList.clear();
    OnHero(*this, g, 3).warned = 0;
    g.tractsremaining = 10;
    g.timeremaining = left;
    PassEnd end = Pass(g);
    EXPECT_EQ(end == PassEnd::kGameOver, left == 300) << left;
    if (left == 301) {
      EXPECT_EQ(g.timeremaining, 0);
    }
  }
}

TEST_F(ContactsTest, RaidOfFifteenAtTheThirtiethTract) {
  EntityList.clear();
  dudes& d = OnHero(*this, g, 1);
  g.raid = 28;
  ContactStep(g, d);
  EXPECT_EQ(EntityList.size(), 1u);  // the 29th brings nothing
  d.gotit = 0;
  uint32_t before = RandState();
  ContactStep(g, d);
  ASSERT_EQ(EntityList.size(), 16u);
  EXPECT_GE(g.raid, 1);
  EXPECT_LE(g.raid, 14);
  EXPECT_EQ(g.score, 2 + 15);
  EXPECT_EQ(g.timeremaining, 600 + 5 + 5 + 900);
  // The counter's draw comes first: replay it from the state before.
  SetRandState(before);
  EXPECT_EQ(static_cast<int>(Rnd(1.0, 15.0)), g.raid);
}

TEST_F(ContactsTest, RaidOfThirtyAtExactlyOneHundred) {
  const struct {
    int score, raid;
    std::size_t officers;
    int final_score, time_gained;
  } cases[] = {
      {99, 0, 30, 131, 5 + 1800},         // the tract brings 100
      {84, 29, 45, 131, 5 + 900 + 1800},  // the raid of 15 brings 100
      {85, 29, 15, 101, 5 + 900},         // carried past 100: never
      {99, 29, 15, 115, 5 + 900},         // the tract to 100 also brings fifteen first
  };
  for (const auto& c : cases) {
    EntityList.clear();
    dudes& d = OnHero(*this, g, 1);
    g.score = c.score;
    g.raid = c.raid;
    g.timeremaining = 600;
    g.tractsremaining = 1;  // the last tract still runs the raids
    ContactStep(g, d);
    EXPECT_EQ(EntityList.size() - 1, c.officers) << c.score;
    EXPECT_EQ(g.score, c.final_score) << c.score;
    EXPECT_EQ(g.timeremaining, 600 + c.time_gained) << c.score;
  }
}

TEST_F(ContactsTest, RaidOfThirtyTestFollowsRefusalsButNotAnEmptyStock) {
  EntityList.clear();
  dudes& d = OnHero(*this, g, 1);
  d.receptive = 0;
  g.score = 100;
  ContactStep(g, d);  // "No!", then the test sees 100
  EXPECT_EQ(g.score, 131);
  g.score = 100;
  g.tractsremaining = 0;
  std::size_t before = EntityList.size();
  ContactStep(g, d);
  EXPECT_EQ(EntityList.size(), before);
}

}  // namespace
