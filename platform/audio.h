// The shared mixer, fed by the sound table in audio.cpp; each back end pulls
// mixed output from it (SDL's audio callback, or the headless virtual clock).
#pragma once

#include <cstdint>

namespace audio {

constexpr int kRate = 44100;
constexpr int kChannels = 2;  // interleaved stereo, signed 16-bit

// Mixes `frames` frames of every playing channel into out (overwritten),
// saturating; finished channels are freed. Safe to call from the output thread.
void Mix(int16_t* out, int frames);

// For tests and tools: channels still in the table, and a return to the state
// at start-up (no sounds, no channels, the next LoadSound opens the output again).
int ChannelCount();
void Reset();

// Ends the decoder thread, waiting for its slice in hand; a later tune starts it again. For
// a back end that is about to fork (a message box), so no other thread is mid-allocation.
void StopDecoding();

}  // namespace audio
