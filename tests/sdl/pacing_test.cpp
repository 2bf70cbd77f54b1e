// Frame pacing on the real back end: no vertical blank is waited for; the clock and the sleeps
// move in single milliseconds, and the clock never runs ahead of the sleeps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "../../platform/sdl/sdl_parts.h"
#include "sdl_fixture.h"

namespace {

using SdlPacing = SdlTest;

void OpenWindow() {
  AppTitle("Morlavix");
  ASSERT_EQ(Graphics(640, 500, 0, 60, 0), 1);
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
