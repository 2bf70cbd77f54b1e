// When the timer thread posts a tick: the n-th is due at start + n * period, whatever the
// thread's lateness, so ticks can neither drift nor double. Pure, so tests drive the clock.
#pragma once

#include <cstdint>

namespace sdl {

struct TickSchedule {
  uint64_t start_ms = 0;
  uint64_t period_ms = 1;
  uint64_t next = 1;  // index of the next due time
  // What the thread did, for checks of the real timer: next - 1 - posted due times were
  // skipped for lateness.
  uint64_t posted = 0;
  uint64_t queued = 0;   // of those, the ones pushed to the queue by now (posted comes first)
  uint64_t woke_ms = 0;  // the latest wake-up
};

struct TickStep {
  bool post;         // a due time has come: post one tick
  uint32_t wait_ms;  // until the next due time, never 0 (0 would end SDL's timer)
};

// A wake-up before the due time (the caller's clock read a millisecond behind ours) posts
// nothing; a late one posts once and skips every due time that passed, so a stall brings
// no burst.
inline TickStep OnWake(TickSchedule* s, uint64_t now_ms) {
  const uint64_t due = s->start_ms + s->next * s->period_ms;
  const bool post = now_ms >= due;
  if (post) {
    s->next = (now_ms - s->start_ms) / s->period_ms + 1;
    ++s->posted;
  }
  s->woke_ms = now_ms;
  const uint64_t next_due = s->start_ms + s->next * s->period_ms;
  return {post, static_cast<uint32_t>(next_due - now_ms)};
}

}  // namespace sdl
