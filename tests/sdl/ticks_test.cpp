// Timer ticks on SDL: posted by a timer thread about every period, waiting in the queue
// until messages are taken, and waking a blocked WaitEvent.
#include <gtest/gtest.h>

#include <cstdint>

#include "sdl_fixture.h"

namespace {

using SdlTicks = SdlTest;

TEST_F(SdlTicks, WaitEventWakesOnTicksAbout100MsApart) {
  Watchdog dog(10);
  backend::StartTicks(100);
  const uint64_t start = backend::NowMs();
  backend::WaitEvent();
  // Nothing else is queued: the wait blocks until the first tick.
  EXPECT_GE(backend::NowMs() - start, 95u);
  for (int i = 1; i < 10; ++i) backend::WaitEvent();
  const uint64_t last = backend::NowMs();
  // Ten ticks take about a second.
  EXPECT_GE(last - start, 990u);
  EXPECT_LE(last - start, 1300u);
}

TEST_F(SdlTicks, TicksWaitInTheQueueWhileTheGameSleeps) {
  Watchdog dog(10);
  const int timer = CreateTimer(10.0f);
  const uint64_t start = backend::NowMs();
  Delay(250);  // takes no messages: the ticks at 100 and 200 ms (more on a busy machine) queue up
  // All are counted at once; as some were, the wait still lasts until the next message.
  const int ticks = WaitTimer(timer);
  const uint64_t elapsed = backend::NowMs() - start;
  EXPECT_GE(ticks, 3);
  EXPECT_GE(elapsed, ticks * 100u - 10);
  EXPECT_LE(elapsed, ticks * 100u + 150);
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
