// The periodic timer: the back end delivers ticks as messages, counted here whenever
// messages are taken. One timer runs at a time; a new one replaces the old.
#include "backend.h"
#include "events.h"
#include "platform.h"

namespace {

int live_timer = 0;  // handle of the running timer, 0 before the first
int last_handle = 0;
int ticks_counted = 0;  // since the previous WaitTimer (or creation)

}  // namespace

namespace events {

void Tick() { ++ticks_counted; }

}  // namespace events

int CreateTimer(float hertz) {
  if (!(hertz > 0.0f)) return 0;
  const double period = 1000.0 / hertz;
  backend::StartTicks(period >= 1.0 ? static_cast<int>(period) : 1);
  ticks_counted = 0;
  live_timer = ++last_handle;
  return live_timer;
}

int WaitTimer(int timer) {
  if (timer == 0 || timer != live_timer) return 0;
  // A tick that KeyDown or AppTerminate counted still leaves a wait for the next message of
  // any kind, and one already queued is that message. A tick only queued is not counted yet:
  // taking it ends the wait, so a pass that ran past its tick costs no extra one.
  if (ticks_counted > 0) backend::WaitEvent();
  backend::PumpEvents();
  while (ticks_counted == 0) {
    backend::WaitEvent();
    backend::PumpEvents();
  }
  const int ticks = ticks_counted;
  ticks_counted = 0;
  return ticks;
}
