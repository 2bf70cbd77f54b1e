// SDL messages for the game's thread: keys as Windows virtual-key codes, focus, close
// requests, and the timer's ticks, which a timer thread posts as user events.
#include <SDL.h>

#include <chrono>
#include <mutex>

#include "backend.h"
#include "events.h"
#include "sdl_parts.h"
#include "tick_schedule.h"

namespace {

struct Ticks {
  Uint32 event_type = 0;  // registered once, reused after a restart
  SDL_TimerID timer = 0;
  std::mutex lock;  // the schedule is shared with SDL's timer thread
  sdl::TickSchedule schedule;
};

Ticks ticks;

// The virtual key each held scancode went down as, so it comes up as the same key even if
// the layout changed in between.
int pressed_as[SDL_NUM_SCANCODES];

int ByPosition(SDL_Scancode code) {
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

int LatinLetterOrDigit(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  return -1;
}

// Letters and digits as the layout labels the key, as Windows does: Z on a French keyboard
// is where the Z is printed. A key whose symbol is not ASCII (another script, an accent, or
// no character at all, like the arrows) keeps its position's code, and so does the digit
// row whatever it types; ASCII punctuation at a letter's place is no letter.
int VirtualKey(const SDL_Keysym& key) {
  const int typed = LatinLetterOrDigit(key.sym);
  if (typed >= 0) return typed;
  const bool digit_row = key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0;
  const bool not_ascii = key.sym == SDLK_UNKNOWN || key.sym >= 128;
  return digit_row || not_ascii ? ByPosition(key.scancode) : -1;
}

void TakeKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Scancode code = key.keysym.scancode;
  // Without a window manager nobody else turns Alt+F4 into a close request.
  if (down && code == SDL_SCANCODE_F4 && (key.keysym.mod & KMOD_ALT) != 0) events::RequestClose();
  const bool known = code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES;
  int vkey = VirtualKey(key.keysym);
  if (known && !down && pressed_as[code] > 0) vkey = pressed_as[code];
  if (known) pressed_as[code] = down ? vkey : 0;
  if (vkey >= 0) events::SetKey(vkey, down);
}

void ForgetPresses() {
  for (int& vkey : pressed_as) vkey = 0;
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
      ForgetPresses();
      events::ReleaseAllKeys();
    } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
      events::RequestClose();
    }
  }
}

bool EventsReady() { return sdl::Init(SDL_INIT_EVENTS); }

// Runs on SDL's timer thread, which adds what this returns to its own earlier clock reading.
Uint32 PostTick(Uint32, void*) {
  sdl::TickStep step;
  {
    std::lock_guard hold(ticks.lock);
    step = sdl::OnWake(&ticks.schedule, backend::NowMs());
  }
  if (step.post) {
    SDL_Event e{};
    e.type = ticks.event_type;
    if (SDL_PushEvent(&e) == 1) {
      std::lock_guard hold(ticks.lock);
      ++ticks.schedule.queued;
    }
  }
  return step.wait_ms;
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
  if (!EventsReady() || !sdl::Init(SDL_INIT_TIMER)) return;
  if (ticks.event_type == 0) ticks.event_type = SDL_RegisterEvents(1);
  const Uint32 period = static_cast<Uint32>(period_ms > 0 ? period_ms : 1);
  {
    std::lock_guard hold(ticks.lock);
    ticks.schedule = {backend::NowMs(), period, 1};
  }
  ticks.timer = SDL_AddTimer(period, PostTick, nullptr);
}

// Whole milliseconds, rounded down, on the clock the sleeps run on. SDL_GetTicks64 rounds up
// in part of every second, so a frame slept until it was due could be shown a millisecond
// before.
uint64_t NowMs() {
  using std::chrono::steady_clock;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start).count());
}

void SleepMs(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// Only the headless back end records what was drawn or played.
void NoteImage(const std::string&, float, float, int, float, float) {}
void NoteText(const std::string&, float, float) {}
void NoteSound(const std::string&) {}

}  // namespace backend

namespace sdl {

bool Init(uint32_t subsystems) {
  if (SDL_WasInit(subsystems) == subsystems) return true;
  // SIGINT, SIGTERM and SIGHUP keep their default action, ending the process at once: SDL
  // would make them close requests, which the title screen holds until S is pressed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(subsystems) == 0;
}

void StopTicks() {
  if (ticks.timer != 0) SDL_RemoveTimer(ticks.timer);
  ticks.timer = 0;
}

TickSchedule TicksSoFar() {
  std::lock_guard hold(ticks.lock);
  return ticks.schedule;
}

}  // namespace sdl
