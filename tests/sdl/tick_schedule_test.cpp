// The tick schedule on a clock of our own, driven the way SDL's timer thread drives it: the
// thread adds the wait we return to its own reading, taken just before it calls us.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../platform/sdl/tick_schedule.h"

namespace {

// Lateness of each wake-up, and how far the callback's clock reads past the thread's
// (0 or 1: a millisecond boundary crossed between the two readings). Past the lists: 0.
struct Wakes {
  std::vector<uint64_t> late;
  std::vector<uint64_t> ahead;
};

// The times of the first `count` ticks posted by a 100 ms schedule created at 1000.
std::vector<uint64_t> Posted(const Wakes& w, size_t count) {
  sdl::TickSchedule schedule{1000, 100, 1};
  uint64_t scheduled = 1000 + 100;  // SDL_AddTimer's first interval
  std::vector<uint64_t> posts;
  for (size_t k = 0; posts.size() < count && k < 100; ++k) {
    const uint64_t woke = scheduled + (k < w.late.size() ? w.late[k] : 0);
    const uint64_t now = woke + (k < w.ahead.size() ? w.ahead[k] : 0);
    const sdl::TickStep step = sdl::OnWake(&schedule, now);
    EXPECT_GT(step.wait_ms, 0u) << "a wait of 0 would end the timer";
    if (step.post) posts.push_back(now - 1000);
    scheduled = woke + step.wait_ms;
  }
  return posts;
}

TEST(TickSchedule, EachDueTimeGetsOneTickOnAnAbsoluteSchedule) {
  const struct {
    const char* what;
    Wakes wakes;
    std::vector<uint64_t> posts;  // ms after creation
  } cases[] = {
      {"on time", {}, {100, 200, 300, 400, 500}},
      // Late ticks come once, late; the next keeps its own due time, so nothing drifts.
      {"late callbacks", {{30, 0, 95, 10, 0}, {}}, {130, 200, 395, 410, 500}},
      // The thread then aims a millisecond early: that wake-up must not post the next tick
      // ahead of its time, and the one at the due time must not post a second.
      {"callback straddles a millisecond", {{}, {1}}, {101, 200, 300, 400, 500}},
      {"straddles again and again", {{0, 0, 0}, {1, 1, 1, 1}}, {101, 200, 300, 400, 500}},
      // Due times missed in a stall are not made up in a burst.
      {"long stall", {{0, 350}, {}}, {100, 550, 600, 700, 800}},
      {"stall across a due time by a millisecond", {{0, 100}, {}}, {100, 300, 400, 500, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Posted(c.wakes, c.posts.size()), c.posts);
  }
}

TEST(TickSchedule, PeriodOfOneMillisecondStillWaits) {
  sdl::TickSchedule schedule{0, 1, 1};
  EXPECT_EQ(sdl::OnWake(&schedule, 1).wait_ms, 1u);
  const sdl::TickStep late = sdl::OnWake(&schedule, 50);
  EXPECT_TRUE(late.post);
  EXPECT_EQ(late.wait_ms, 1u);
  EXPECT_FALSE(sdl::OnWake(&schedule, 50).post) << "two ticks for one due time";
}

}  // namespace
