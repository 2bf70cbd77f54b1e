// What the SDL back end's files tell each other, so Shutdown can close every part, and what
// its tests read of how SDL opened each part.
#pragma once

#include <cstdint>

#include "tick_schedule.h"

namespace sdl {

// Every SDL_InitSubSystem goes through here, for the hints that must precede it.
bool Init(uint32_t subsystems);
void CloseAudioOutput();
// The sound output as SDL opened it; all 0 while none is open.
struct OutputFormat {
  int rate = 0;
  int channels = 0;
  uint16_t format = 0;  // an SDL_AudioFormat
};
OutputFormat AudioOutputFormat();
void StopTicks();
TickSchedule TicksSoFar();  // a copy, taken under the timer thread's lock
void CloseWindow();
uint64_t LastPresentMs();  // the clock when the latest frame was handed to SDL to show
uint32_t RendererFlags();  // SDL_RendererFlags of the window's renderer, 0 with none

}  // namespace sdl
