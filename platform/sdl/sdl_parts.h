// What the SDL back end's files tell each other, so Shutdown can close every part.
#pragma once

namespace sdl {

void CloseAudioOutput();
void StopTicks();
void CloseWindow();

}  // namespace sdl
