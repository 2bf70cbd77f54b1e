// Frame pacing and the timer on the headless virtual clock, where waits and sleeps take
// no real time: Flip is due 16, 17, 17 ms after the previous frame, and WaitTimer counts
// the ticks taken since its previous call.
#include <gtest/gtest.h>

#include "headless.h"
#include "platform.h"

namespace {

// Virtual milliseconds since the start of the test.
class Timing : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
    start = headless::Now();
  }
  uint64_t Elapsed() const { return headless::Now() - start; }
  uint64_t start = 0;
};

TEST_F(Timing, FlipPacesSixtyFramesToTheSecond) {
  const uint64_t due[] = {16, 33, 50, 66, 83, 100, 116};
  const int presented = headless::FramesPresented();
  for (const uint64_t d : due) {
    Flip(-1);
    ASSERT_EQ(Elapsed(), d);
  }
  for (int i = 7; i < 60; ++i) Flip(-1);
  EXPECT_EQ(Elapsed(), 1000u);
  EXPECT_EQ(headless::FramesPresented(), presented + 60);
  // The sequence starts again each second.
  for (int i = 60; i < 120; ++i) Flip(-1);
  EXPECT_EQ(Elapsed(), 2000u);
  Flip(-1);
  EXPECT_EQ(Elapsed(), 2016u);
}

TEST_F(Timing, ALateFrameBecomesTheNewDueTimeWithoutCatchingUp) {
  Delay(40);
  Flip(-1);  // due at 16: late, shown at once
  EXPECT_EQ(Elapsed(), 40u);
  Flip(-1);  // 40 + 17
  EXPECT_EQ(Elapsed(), 57u);
  Delay(5);
  Flip(-1);  // 57 + 17, though it started at 62
  EXPECT_EQ(Elapsed(), 74u);
  Delay(16);
  Flip(-1);  // due at 74 + 16 = 90, exactly now
  EXPECT_EQ(Elapsed(), 90u);
  Flip(0);  // not paced
  EXPECT_EQ(Elapsed(), 90u);
}

TEST_F(Timing, WaitTimerCountsTicksSinceItsPreviousCall) {
  const int timer = CreateTimer(10);
  ASSERT_NE(timer, 0);
  EXPECT_EQ(WaitTimer(timer), 1);  // the first tick, 100 ms after creation
  EXPECT_EQ(Elapsed(), 100u);
  Delay(250);  // sleeping takes no messages: ticks at 200 and 300 wait
  EXPECT_EQ(Elapsed(), 350u);
  EXPECT_EQ(WaitTimer(timer), 3);  // they had come, so it waits for the next message
  EXPECT_EQ(Elapsed(), 400u);
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(Elapsed(), 500u);
  Delay(150);
  KeyDown(65);  // takes the tick of 600, which counts for the next wait
  EXPECT_EQ(WaitTimer(timer), 2);
  EXPECT_EQ(Elapsed(), 700u);
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(Elapsed(), 800u);
}

// The game's loop: keys, a wait for the tick, a paced frame. One tick and 100 ms a pass.
TEST_F(Timing, EachPassOfTheGameLoopTakesOneTick) {
  const int timer = CreateTimer(10.0f);
  for (int pass = 1; pass <= 50; ++pass) {
    KeyDown(37);
    AppTerminate();
    ASSERT_EQ(WaitTimer(timer), 1) << "pass " << pass;
    Flip(-1);
    ASSERT_EQ(Elapsed(), 100u * pass);
  }
}

TEST_F(Timing, PeriodIsTruncatedAndANewTimerReplacesTheOld) {
  const int old_timer = CreateTimer(10);
  const int timer = CreateTimer(3);  // 333 ms
  EXPECT_NE(timer, old_timer);
  EXPECT_EQ(WaitTimer(old_timer), 0);
  EXPECT_EQ(Elapsed(), 0u);
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(Elapsed(), 333u);
  const uint64_t created = headless::Now();
  const int six = CreateTimer(6);  // 166.67 ms: truncated, where rounding would give 167
  EXPECT_EQ(WaitTimer(six), 1);
  EXPECT_EQ(headless::Now() - created, 166u);
  EXPECT_EQ(CreateTimer(0), 0);
  EXPECT_EQ(CreateTimer(-5), 0);
  EXPECT_EQ(WaitTimer(0), 0);
}

class Input : public testing::Test {
 protected:
  void SetUp() override {
    headless::ReleaseAllKeys();
    while (AppTerminate()) {
    }
  }
};

TEST_F(Input, KeysChangeWhenMessagesAreTaken) {
  headless::SetKey(83, true);
  EXPECT_EQ(KeyDown(83), 1);
  EXPECT_EQ(KeyDown(84), 0);
  headless::SetKey(84, true);
  headless::SetKey(83, false);
  EXPECT_EQ(KeyDown(84), 1);
  EXPECT_EQ(KeyDown(83), 0);
  headless::ReleaseAllKeys();  // the window gained or lost activation
  EXPECT_EQ(KeyDown(84), 0);
  for (const int bad : {-1, 256, 100000}) EXPECT_EQ(KeyDown(bad), 0);
}

TEST_F(Input, AKeyHeldBackUntilFramesArePresented) {
  headless::HoldKeyAfterFlips(83, 3);
  for (int flips = 0; flips < 3; ++flips) {
    EXPECT_EQ(KeyDown(83), 0) << flips << " frames";
    Flip(0);
  }
  EXPECT_EQ(KeyDown(83), 1);
  headless::ReleaseAllKeys();
  headless::HoldKeyAfterFlips(83, 0);
  EXPECT_EQ(KeyDown(83), 1);
}

TEST_F(Input, ACloseRequestIsReadOnce) {
  EXPECT_EQ(AppTerminate(), 0);
  headless::PostClose();
  EXPECT_EQ(AppTerminate(), 1);
  EXPECT_EQ(AppTerminate(), 0);
}

}  // namespace
