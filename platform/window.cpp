// The window and frame pacing: a paced Flip is due a fixed share of a second after the
// previous one (16, 17, 17 ms at 60 Hz); a late frame restarts the count, no catch-up.
#include "backend.h"
#include "platform.h"
#include "raster.h"
#include "window.h"

#include <cstdint>

namespace {

std::string title;
int frame_hertz = 0;
uint64_t last_due_ms = 0;
bool last_slept = false;
int frame_in_second = 0;  // which step of the repeating sequence comes next

// Whole milliseconds from frame n to frame n + 1 within one second of frames.
int PaceStep(int n, int hertz) { return (n + 1) * 1000 / hertz - n * 1000 / hertz; }

}  // namespace

void AppTitle(const std::string& text) { title = text; }

int Graphics(int width, int height, int, int hertz, int) {
  if (!backend::OpenWindow(title, width, height)) return 0;
  SetScale(1, 1);  // a new window draws at its own size, whatever a game before it set
  frame_hertz = hertz > 0 && hertz <= 1000 ? hertz : 0;
  last_due_ms = backend::NowMs();
  last_slept = false;
  frame_in_second = 0;
  return 1;
}

void Flip(int sync) {
  if (sync == -1 && frame_hertz > 0) {
    const uint64_t due = last_due_ms + PaceStep(frame_in_second, frame_hertz);
    frame_in_second = (frame_in_second + 1) % frame_hertz;
    const uint64_t now = backend::NowMs();
    last_slept = now < due;
    if (last_slept) backend::SleepMs(static_cast<int>(due - now));
    last_due_ms = last_slept ? due : now;
  }
  backend::Present(raster::Frame(), raster::kWidth, raster::kHeight);
}

namespace window {

Pacing LastPacing() { return {last_due_ms, last_slept}; }

}  // namespace window
