// SDL messages for the game's thread: keys as Windows virtual-key codes, focus, close
// requests, and the timer's ticks, which a timer thread posts as user events.
#include <SDL.h>

#include <atomic>

#include "backend.h"
#include "events.h"
#include "sdl_parts.h"

namespace {

struct Ticks {
  Uint32 event_type = 0;  // registered once, reused after a restart
  SDL_TimerID timer = 0;
  std::atomic<Uint64> start_ms{0};
  std::atomic<Uint32> period_ms{0};
};

Ticks ticks;

int VirtualKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return 'A' + (code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return '1' + (code - SDL_SCANCODE_1);
  switch (code) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_LEFT:
      return 37;
    case SDL_SCANCODE_UP:
      return 38;
    case SDL_SCANCODE_RIGHT:
      return 39;
    case SDL_SCANCODE_DOWN:
      return 40;
    default:
      return -1;
  }
}

void TakeKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  // Without a window manager nobody else turns Alt+F4 into a close request.
  if (down && key.keysym.scancode == SDL_SCANCODE_F4 && (key.keysym.mod & KMOD_ALT) != 0)
    events::RequestClose();
  const int vkey = VirtualKey(key.keysym.scancode);
  if (vkey >= 0) events::SetKey(vkey, down);
}

void Take(const SDL_Event& e) {
  if (e.type == ticks.event_type && ticks.event_type != 0) {
    events::Tick();
  } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    TakeKey(e.key);
  } else if (e.type == SDL_QUIT) {
    events::RequestClose();
  } else if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
        e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      events::ReleaseAllKeys();
    } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
      events::RequestClose();
    }
  }
}

bool EventsReady() {
  return SDL_WasInit(SDL_INIT_EVENTS) != 0 || SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

// Runs on SDL's timer thread. Each next interval aims at start + n * period, so late
// wake-ups do not add up the way a plain fixed interval would.
Uint32 PostTick(Uint32, void*) {
  SDL_Event e{};
  e.type = ticks.event_type;
  SDL_PushEvent(&e);
  const Uint64 period = ticks.period_ms;
  const Uint64 elapsed = SDL_GetTicks64() - ticks.start_ms;
  return static_cast<Uint32>((elapsed / period + 1) * period - elapsed);
}

}  // namespace

namespace backend {

void PumpEvents() {
  if (!EventsReady()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Take(e);
}

void WaitEvent() {
  SDL_Event e;
  if (EventsReady() && SDL_WaitEvent(&e) != 0) {
    Take(e);
  } else {
    SDL_Delay(1);  // no queue to wait on: do not spin
  }
}

void StartTicks(int period_ms) {
  sdl::StopTicks();
  if (!EventsReady() ||
      (SDL_WasInit(SDL_INIT_TIMER) == 0 && SDL_InitSubSystem(SDL_INIT_TIMER) != 0))
    return;
  if (ticks.event_type == 0) ticks.event_type = SDL_RegisterEvents(1);
  ticks.period_ms = static_cast<Uint32>(period_ms > 0 ? period_ms : 1);
  ticks.start_ms = SDL_GetTicks64();
  ticks.timer = SDL_AddTimer(ticks.period_ms, PostTick, nullptr);
}

uint64_t NowMs() { return SDL_GetTicks64(); }

void SleepMs(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// Only the headless back end records what was drawn or played.
void NoteText(const std::string&, float, float) {}
void NoteSound(const std::string&) {}

}  // namespace backend

namespace sdl {

void StopTicks() {
  if (ticks.timer != 0) SDL_RemoveTimer(ticks.timer);
  ticks.timer = 0;
}

}  // namespace sdl
