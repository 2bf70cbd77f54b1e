// Frame pacing on the real back end's clock and sleep: each paced frame is due 16, 17, 17 ms
// after the previous one and never shown before; a late one is due when it is shown, and the
// next counts from it; no vertical blank is waited for. A busy machine makes frames late, never
// early, so the bounds here are ones only the program breaks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "../../platform/sdl/sdl_parts.h"
#include "sdl_fixture.h"
#include "window.h"

namespace {

using SdlPacing = SdlTest;

constexpr uint64_t kSteps[] = {16, 17, 17};  // 1000 ms per 60 frames, repeating

void OpenWindow() {
  AppTitle("Morlavix");
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
}

TEST_F(SdlPacing, FramesAreDueSixtyToTheSecondAndNeverShownEarly) {
  Watchdog dog(120);
  OpenWindow();
  uint64_t due = window::LastPacing().due_ms;
  int early = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const uint64_t called = backend::NowMs();
    Flip(-1);
    const window::Pacing paced = window::LastPacing();
    const uint64_t scheduled = due + kSteps[frame % 3];
    if (paced.slept) {
      ++early;
      ASSERT_EQ(paced.due_ms, scheduled) << "frame " << frame;
    } else {
      // Late: due when Flip read the clock, which is no earlier than the call.
      ASSERT_GE(paced.due_ms, std::max(scheduled, called)) << "frame " << frame;
    }
    ASSERT_GE(sdl::LastPresentMs(), paced.due_ms) << "frame " << frame << " shown early";
    due = paced.due_ms;
  }
  // Back to back, most frames come early; were none, nothing above held the schedule.
  EXPECT_GT(early, 0);
}

TEST_F(SdlPacing, ALateFrameIsDueWhenShownAndTheNextCountsFromIt) {
  Watchdog dog(120);
  OpenWindow();
  Flip(-1);
  backend::SleepMs(60);  // well past the next due time, 17 ms on
  const uint64_t called = backend::NowMs();
  Flip(-1);
  const window::Pacing late = window::LastPacing();
  EXPECT_FALSE(late.slept);
  EXPECT_GE(late.due_ms, called) << "due on the old schedule";
  EXPECT_LE(late.due_ms, sdl::LastPresentMs());
  // No catch-up: the next frame is not shown at once to make up for the late one.
  Flip(-1);
  EXPECT_GE(sdl::LastPresentMs(), called + 17) << "caught up";
  const window::Pacing next = window::LastPacing();
  if (next.slept) {
    EXPECT_EQ(next.due_ms, late.due_ms + 17);
  }
}

// Not even when the player's environment asks SDL for it.
TEST_F(SdlPacing, PresentingWaitsForNoVerticalBlank) {
  setenv("SDL_RENDER_VSYNC", "1", 1);
  OpenWindow();
  // As the renderer read it when it was made.
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE)) << "made with vsync";
  unsetenv("SDL_RENDER_VSYNC");
  ExpectNoVsync();
}

// In single milliseconds: a clock read every 10 ms, or sleeps rounded up to a 10 ms grain,
// would move frames due 16 or 17 ms apart to 20.
TEST_F(SdlPacing, ClockAndSleepsHaveOneMillisecondResolution) {
  Watchdog dog(120);
  // Some reading is one past the one before: a loaded machine skips some, not all of them.
  int changes = 0;
  bool by_one = false;
  for (uint64_t last = backend::NowMs(); changes < 100 && !by_one;) {
    const uint64_t now = backend::NowMs();
    if (now == last) continue;
    by_one = now == last + 1;
    last = now;
    ++changes;
  }
  EXPECT_TRUE(by_one) << "the clock moved " << changes << " times, never by 1 ms";
  // Some sleep of 1 ms ends within 2.
  const double per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  double shortest = 1e9;
  for (int i = 0; i < 1000 && shortest >= 2.0; ++i) {
    const uint64_t before = SDL_GetPerformanceCounter();
    backend::SleepMs(1);
    shortest =
        std::min(shortest, static_cast<double>(SDL_GetPerformanceCounter() - before) / per_ms);
  }
  EXPECT_LT(shortest, 2.0) << "no sleep of 1 ms ended within 2 ms";
}

// Over whole seconds of the clock, a sleep of 1 ms from one reading ends at a later one: a
// clock that ran ahead of the sleeps for part of each second (SDL_GetTicks64 does) would show
// frames slept until due a millisecond early.
TEST_F(SdlPacing, ASleepNeverEndsBeforeTheClockHasMovedOn) {
  Watchdog dog(120);
  const uint64_t start = backend::NowMs();
  int sleeps = 0, short_sleeps = 0;
  while (backend::NowMs() - start < 2100) {
    const uint64_t before = backend::NowMs();
    backend::SleepMs(1);
    ++sleeps;
    if (backend::NowMs() < before + 1) ++short_sleeps;
  }
  EXPECT_EQ(short_sleeps, 0) << "of " << sleeps << " sleeps";
}

}  // namespace
