// What the SDL back end's files tell each other, so Shutdown can close every part.
#pragma once

#include <cstdint>

#include "tick_schedule.h"

namespace sdl {

// Every SDL_InitSubSystem goes through here, for the hints that must precede it.
bool Init(uint32_t subsystems);
void CloseAudioOutput();
void StopTicks();
TickSchedule TicksSoFar();  // a copy, taken under the timer thread's lock
void CloseWindow();

}  // namespace sdl
