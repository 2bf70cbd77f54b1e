// A clean SDL back end for each test: dummy drivers unless the test picks others,
// no keys held, no close request pending, and everything shut down afterwards.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "../../platform/sdl/sdl_parts.h"
#include "../platform/audio_fixtures.h"
#include "audio.h"
#include "backend.h"
#include "events.h"
#include "platform.h"

// Ends the test program if the test is still running after `seconds`: a wait that never
// wakes would otherwise hang until CTest's own timeout.
class Watchdog {
 public:
  explicit Watchdog(int seconds)
      : thread_([this, seconds] {
          std::unique_lock hold(lock_);
          if (!done_.wait_for(hold, std::chrono::seconds(seconds), [this] { return finished_; })) {
            std::fprintf(stderr, "still waiting after %d s: hung\n", seconds);
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard hold(lock_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex lock_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

class SdlTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    backend::PumpEvents();
    events::ReleaseAllKeys();
    AppTerminate();
  }

  void TearDown() override {
    backend::Shutdown();
    audio::Reset();
    events::ReleaseAllKeys();
    audio_fixtures::RemoveTemps();
  }

  // A key with no symbol of its layout (SDLK_UNKNOWN) unless `sym` gives one.
  static void PushKey(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
                      SDL_Keycode sym = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // SDL's software renderer lists vsync among what it can do whether it is on or not;
  // the others list it only when it is on.
  static void ExpectNoVsync() {
    const uint32_t flags = sdl::RendererFlags();
    ASSERT_NE(flags, 0u) << "no renderer";
    if ((flags & SDL_RENDERER_SOFTWARE) == 0) {
      EXPECT_EQ(flags & SDL_RENDERER_PRESENTVSYNC, 0u) << "presents wait for the vertical blank";
    }
  }

  static void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};
