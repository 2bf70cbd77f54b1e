// Frame pacing and the timer on the headless virtual clock, where waits and sleeps take
// no real time: Flip is due 16, 17, 17 ms after the previous frame, and WaitTimer counts
// the ticks taken since its previous call.
#include <gtest/gtest.h>

#include <vector>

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

// One step of a scripted run on the virtual clock, from a 10 Hz timer created at 0.
struct Step {
  enum Op { kWait, kPass, kDelay, kKeyDown, kAppTerminate, kMessage, kTitle } op;
  int arg = 0;      // kDelay and kPass: ms of work; kTitle: frames until S is held
  int ticks = 0;    // kWait and kPass: what WaitTimer returns
  uint64_t at = 0;  // kWait and kPass: the clock when it has returned
};

Step Wait(int ticks, uint64_t at) { return {Step::kWait, 0, ticks, at}; }
// The game's pass: keys, work, the wait, a paced frame.
Step Pass(int work_ms, int ticks, uint64_t at) { return {Step::kPass, work_ms, ticks, at}; }
Step DelayMs(int ms) { return {Step::kDelay, ms}; }
Step Key() { return {Step::kKeyDown}; }
Step Terminate() { return {Step::kAppTerminate}; }
Step Message() { return {Step::kMessage}; }  // a key message the game ignores, queued now
Step Title(int frames) { return {Step::kTitle, frames}; }

// Runs the steps from a fresh window and timer; stops at the first wait that differs.
void RunSteps(const std::vector<Step>& steps) {
  headless::ReleaseAllKeys();
  while (AppTerminate()) {
  }
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
  const uint64_t created = headless::Now();
  const int timer = CreateTimer(10.0f);
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    switch (s.op) {
      case Step::kDelay:
        Delay(s.arg);
        break;
      case Step::kKeyDown:
        KeyDown(65);
        break;
      case Step::kAppTerminate:
        AppTerminate();
        break;
      case Step::kMessage:
        headless::SetKey(200, false);
        break;
      case Step::kTitle:
        headless::HoldKeyAfterFlips(83, s.arg);
        while (!KeyDown(83)) {
          Cls();
          Flip(-1);
        }
        break;
      case Step::kWait:
      case Step::kPass: {
        if (s.op == Step::kPass) {
          KeyDown(37);
          AppTerminate();
          Delay(s.arg);
        }
        const int ticks = WaitTimer(timer);
        const uint64_t at = headless::Now() - created;
        if (s.op == Step::kPass) Flip(-1);
        ASSERT_TRUE(ticks == s.ticks && at == s.at)
            << "step " << i << ": " << ticks << " ticks at " << at << " ms, not " << s.ticks
            << " at " << s.at << " ms";
        break;
      }
    }
  }
}

TEST_F(Timing, WaitTimerEndsOnTheFirstTickItCountsOrTheMessageAfterOneCountedBefore) {
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"ticks still queued at the call are counted by it and end the wait",
       {Wait(1, 100), DelayMs(250), Wait(2, 350), Wait(1, 400)}},
      // The pass's keys come at 250 ms and count the tick of 200.
      {"a tick KeyDown counted: the wait lasts until the next message",
       {Wait(1, 100), DelayMs(150), Pass(20, 2, 300), Pass(0, 1, 400)}},
      {"a tick AppTerminate counted: the same", {DelayMs(150), Terminate(), Wait(2, 200)}},
      {"after a counted tick a message already queued is that next message",
       {DelayMs(150), Key(), Message(), Wait(1, 150), Wait(1, 200)}},
      {"ten passes of 120 ms take 1200 ms",
       {Pass(120, 1, 120), Pass(120, 1, 240), Pass(120, 1, 360), Pass(120, 1, 480),
        Pass(120, 2, 600), Pass(120, 1, 720), Pass(120, 1, 840), Pass(120, 1, 960),
        Pass(120, 1, 1080), Pass(120, 2, 1200)}},
      {"passes longer than a tick run back to back",
       {Pass(250, 2, 250), Pass(250, 3, 500), Pass(250, 2, 750), Pass(250, 3, 1000)}},
      // The title screen's KeyDown counts the ticks at 100, 200 and 300 ms; S after 21
      // frames, at 350 ms.
      {"the first wait after the title screen waits for the next message",
       {Title(21), Pass(0, 4, 400), Pass(0, 1, 500), Pass(0, 1, 600)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunSteps(c.steps);
  }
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
