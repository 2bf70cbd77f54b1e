// Timer ticks on SDL: posted by a timer thread about every period, waiting in the queue
// until messages are taken, and waking a blocked WaitEvent.
#include <gtest/gtest.h>

#include <cstdint>

#include "sdl_fixture.h"

namespace {

using SdlTicks = SdlTest;

TEST_F(SdlTicks, WaitEventWakesOnEachTickAbout100MsApart) {
  Watchdog dog(10);
  backend::StartTicks(100);
  const uint64_t start = backend::NowMs();
  uint64_t previous = start;
  for (int i = 0; i < 10; ++i) {
    backend::WaitEvent();
    const uint64_t now = backend::NowMs();
    EXPECT_GE(now - previous, 40u) << "tick " << i << " came too soon";
    previous = now;
  }
  // Ten ticks take about a second: late wake-ups do not add up.
  EXPECT_GE(previous - start, 990u);
  EXPECT_LE(previous - start, 1150u);
}

TEST_F(SdlTicks, TicksWaitInTheQueueWhileTheGameSleeps) {
  Watchdog dog(10);
  const int timer = CreateTimer(10.0f);
  const uint64_t start = backend::NowMs();
  Delay(250);  // takes no messages: ticks at 100 and 200 ms stay queued
  // Both are counted at once; a tick already counted still waits for the next message.
  EXPECT_EQ(WaitTimer(timer), 3);
  const uint64_t elapsed = backend::NowMs() - start;
  EXPECT_GE(elapsed, 290u);
  EXPECT_LE(elapsed, 450u);
  EXPECT_EQ(WaitTimer(timer), 1);
}

TEST_F(SdlTicks, SleepAndClockUseMilliseconds) {
  const uint64_t start = backend::NowMs();
  backend::SleepMs(30);
  const uint64_t slept = backend::NowMs() - start;
  EXPECT_GE(slept, 30u);
  EXPECT_LE(slept, 200u);
}

}  // namespace
