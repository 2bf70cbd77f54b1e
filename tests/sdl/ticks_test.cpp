// Timer ticks on SDL: posted by a timer thread on the absolute schedule, waiting in the queue
// until messages are taken, and waking a blocked WaitEvent. The machine may be busy: a bound
// here is one that only the program can break (a tick is never early, never doubled).
#include <gtest/gtest.h>

#include <cstdint>

#include "../../platform/sdl/sdl_parts.h"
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

// The wait's end on the real queue. Each case starts once the timer's first tick waits in the
// queue, a whole period before the next: a wait that lasted until a tick posted after it
// began waited for one too many. A machine stalled so long that another tick came anyway
// shows the same, so such a case runs again.
TEST_F(SdlTicks, AMessageAlreadyQueuedEndsTheWait) {
  Watchdog dog(120);
  const struct {
    const char* what;
    bool counted_before;  // KeyDown takes the tick, and a key the game ignores is queued
  } cases[] = {
      {"a tick still queued at the call is counted by it and ends the wait", false},
      {"after a tick KeyDown counted, a key already queued ends the wait", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool ended_without_a_new_tick = false;
    for (int attempt = 0; attempt < 5 && !ended_without_a_new_tick; ++attempt) {
      const int timer = CreateTimer(10.0f);
      while (sdl::TicksSoFar().queued == 0) backend::SleepMs(1);  // takes no messages
      const sdl::TickSchedule before = sdl::TicksSoFar();
      if (c.counted_before) {
        KeyDown(65);
        PushKey(SDL_SCANCODE_F1, true);
      }
      const int ticks = WaitTimer(timer);
      const sdl::TickSchedule after = sdl::TicksSoFar();
      if (after.posted != before.posted) continue;
      ended_without_a_new_tick = true;
      EXPECT_GE(static_cast<uint64_t>(ticks), before.queued);
      EXPECT_LE(static_cast<uint64_t>(ticks), after.posted);
    }
    EXPECT_TRUE(ended_without_a_new_tick) << "each of 5 waits lasted until a new tick";
  }
}

// The n-th tick is due at n x 100 ms. A timer thread kept off the processor skips the due
// times it missed, so the ticks alone measure the machine; the ticks posted plus the due
// times skipped do not, and every tick posted reaches the count once.
TEST_F(SdlTicks, CountedTicksMatchElapsedTime) {
  Watchdog dog(60);
  const uint64_t start = backend::NowMs();
  const int timer = CreateTimer(10.0f);
  int ticks = 0;
  while (backend::NowMs() - start < 3000) ticks += WaitTimer(timer);
  const sdl::TickSchedule before = sdl::TicksSoFar();
  // Takes every tick queued by that look.
  ticks += WaitTimer(timer);
  const sdl::TickSchedule after = sdl::TicksSoFar();
  const uint64_t elapsed = backend::NowMs() - start;
  // Never more than were due, however late the thread runs: a doubled tick shows here.
  EXPECT_LE(ticks * 100u, elapsed);
  EXPECT_LE(static_cast<uint64_t>(ticks), after.posted) << "more ticks taken than posted";
  EXPECT_GE(static_cast<uint64_t>(ticks), before.queued) << "a queued tick was lost";
  // Every due time up to the latest wake-up was posted or skipped: a wrong period, or a
  // schedule that loses due times, breaks the sum.
  EXPECT_GE(before.start_ms, start);
  EXPECT_GT(before.posted, 0u);
  EXPECT_EQ(before.next - 1, (before.woke_ms - before.start_ms) / 100)
      << before.posted << " ticks posted and " << before.next - 1 - before.posted
      << " due times skipped up to " << before.woke_ms - before.start_ms << " ms";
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
