// Timer ticks on SDL: posted by a timer thread on the absolute schedule, waiting in the queue
// until messages are taken, and waking a blocked WaitEvent. The machine may be busy: a bound
// here is one that only the program can break (a tick is never early, never doubled).
#include <gtest/gtest.h>

#include <cstdint>

#include "sdl_fixture.h"

namespace {

using SdlTicks = SdlTest;

TEST_F(SdlTicks, WaitEventWakesOnTicksNeverEarly) {
  Watchdog dog(60);
  const uint64_t start = backend::NowMs();  // before the schedule starts, so bounds hold exactly
  backend::StartTicks(100);
  backend::WaitEvent();
  // Nothing else is queued: the wait blocks until the first tick.
  EXPECT_GE(backend::NowMs() - start, 100u);
  for (int i = 1; i < 10; ++i) backend::WaitEvent();
  // The tenth tick is due at 1000 ms. No upper bound: a busy machine may wake us late; a
  // slow timer is caught by the count against elapsed time below.
  EXPECT_GE(backend::NowMs() - start, 1000u);
}

TEST_F(SdlTicks, TicksWaitInTheQueueWhileTheGameSleeps) {
  Watchdog dog(60);
  const uint64_t start = backend::NowMs();
  const int timer = CreateTimer(10.0f);
  Delay(250);  // takes no messages: the ticks at 100 and 200 ms (more on a busy machine) queue up
  // All are counted at once; as some were, the wait still lasts until the next message.
  const int queued = WaitTimer(timer);
  const uint64_t first = backend::NowMs() - start;
  EXPECT_GE(queued, 3);
  EXPECT_GE(first, queued * 100u) << "more ticks than due times";
  // The count starts again after each wait: both waits together hold no more than were due.
  const int next = WaitTimer(timer);
  EXPECT_GE(next, 1);
  EXPECT_LE(static_cast<uint64_t>(queued + next) * 100, backend::NowMs() - start);
}

// The n-th tick is due at n x 100 ms: over a few seconds the count matches elapsed time.
TEST_F(SdlTicks, CountedTicksMatchElapsedTime) {
  Watchdog dog(60);
  const uint64_t start = backend::NowMs();
  const int timer = CreateTimer(10.0f);
  int ticks = 0;
  while (backend::NowMs() - start < 3000) ticks += WaitTimer(timer);
  const uint64_t elapsed = backend::NowMs() - start;
  // Never more than were due, however late the thread runs: a doubled tick shows here.
  EXPECT_LE(ticks * 100u, elapsed);
  // None lost, within one: only a stall of a whole period loses one (by design, no burst).
  EXPECT_GE(ticks + 1u, elapsed / 100) << ticks << " ticks in " << elapsed << " ms";
}

TEST_F(SdlTicks, SleepAndClockUseMilliseconds) {
  const uint64_t start = backend::NowMs();
  backend::SleepMs(30);
  const uint64_t slept = backend::NowMs() - start;
  EXPECT_GE(slept, 30u);
  // Loose for a busy machine; still far below a sleep taken in seconds (30 000 ms).
  EXPECT_LE(slept, 10000u);
}

}  // namespace
