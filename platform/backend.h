// What each back end (sdl/, headless/) supplies to the shared platform code.
// The program links exactly one back end; shared code never asks which.
#pragma once

#include <cstdint>
#include <string>

namespace backend {

// Window. Present shows a 640 x 500 frame of 0xAARRGGBB pixels (alpha ignored).
bool OpenWindow(const std::string& title, int width, int height);
void Present(const uint32_t* pixels, int width, int height);

// Takes every pending message: key changes, focus changes, close requests and
// timer ticks, fed to input.cpp / timer.cpp through the functions in events.h.
void PumpEvents();
// Blocks until a message waits to be taken, returning at once when one already does
// (then the caller pumps).
void WaitEvent();
// Starts the periodic tick source (period_ms from now on).
void StartTicks(int period_ms);

// Millisecond clock and sleep (sleep takes no messages).
uint64_t NowMs();
void SleepMs(int ms);

// Sound output: opened at the first LoadSound; false means silence.
bool OpenAudio(int rate, int channels);

// What the shared code observed, for the back ends that record it. NoteImage names the
// image by its file, "" for a handle no load returned.
void NoteImage(const std::string& file, float x, float y, int cell, float scale_x, float scale_y);
void NoteText(const std::string& text, float x, float y);
void NoteSound(const std::string& file);

// Process end and fatal messages.
void ShowFatal(const std::string& message);  // after the stderr line: e.g. a message box
void Shutdown();                             // before the process exits

}  // namespace backend
