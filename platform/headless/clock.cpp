// The headless virtual clock: sleeps and waits move it instantly, timer ticks fall due
// on it, and audio is mixed for exactly the time that passes, into a scratch buffer.
#include "audio.h"
#include "backend.h"
#include "events.h"
#include "headless.h"
#include "internal.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMixChunkFrames = 4096;

uint64_t now_ms = 0;
int tick_period_ms = 0;  // 0 while no timer runs
uint64_t next_tick_ms = 0;

bool audio_open = false;
uint64_t audio_start_ms = 0;
uint64_t frames_mixed = 0;
int peak = 0;
int16_t scratch[kMixChunkFrames * audio::kChannels];

// Mixes in chunks so a long sleep costs no memory, only the mixer's own time.
void MixUntilNow() {
  if (!audio_open) return;
  const uint64_t due = (now_ms - audio_start_ms) * audio::kRate / 1000;
  while (frames_mixed < due) {
    const int frames = static_cast<int>(std::min<uint64_t>(kMixChunkFrames, due - frames_mixed));
    audio::Mix(scratch, frames);
    for (int i = 0; i < frames * audio::kChannels; ++i) peak = std::max(peak, std::abs(scratch[i]));
    frames_mixed += frames;
  }
}

}  // namespace

namespace headless::internal {

void Advance(uint64_t ms) {
  now_ms += ms;
  MixUntilNow();
}

bool NextTick(uint64_t* due_ms) {
  *due_ms = next_tick_ms;
  return tick_period_ms > 0;
}

void DeliverDueTicks() {
  while (tick_period_ms > 0 && next_tick_ms <= now_ms) {
    next_tick_ms += tick_period_ms;
    events::Tick();
  }
}

}  // namespace headless::internal

namespace backend {

uint64_t NowMs() { return now_ms; }

void SleepMs(int ms) {
  if (ms > 0) headless::internal::Advance(static_cast<uint64_t>(ms));
}

void StartTicks(int period_ms) {
  tick_period_ms = period_ms > 0 ? period_ms : 1;
  next_tick_ms = now_ms + tick_period_ms;
}

bool OpenAudio(int, int) {
  if (!audio_open) {
    audio_open = true;
    audio_start_ms = now_ms;
  }
  return true;
}

}  // namespace backend

namespace headless {

uint64_t Now() { return now_ms; }
uint64_t SamplesMixed() { return frames_mixed; }

int TakePeak() {
  const int taken = peak;
  peak = 0;
  return taken;
}

}  // namespace headless
