// Sound file decoders behind LoadSound: file bytes to 16-bit PCM in the mixer's
// format. Shared by both back ends, so nothing here may depend on SDL.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace audio {

// Longer sounds are refused: a hostile header must not make us allocate gigabytes.
constexpr int kMaxSeconds = 600;
constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;

// Samples as the file holds them, before conversion.
struct Pcm {
  int rate = 0;
  int channels = 0;              // 1 or 2
  std::vector<int16_t> samples;  // interleaved
};

// Each gives "" on success, else the reason the data was refused.
std::string DecodeWav(std::span<const uint8_t> data, Pcm* out);
std::string DecodeOgg(std::span<const uint8_t> data, Pcm* out);

// Linear resampling to kRate, mono doubled to stereo; deterministic.
std::vector<int16_t> ToOutputFormat(const Pcm& pcm);

// Picks the decoder by content (RIFF/WAVE or OggS), then converts.
std::string DecodeSound(std::span<const uint8_t> data, std::vector<int16_t>* stereo);

}  // namespace audio
