// File writers of the generator. Each writes the same bytes for the same input:
// fixed settings, no timestamps, no text chunks, a fixed stream serial.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// RGBA, 8 bits a channel, alpha kept.
void WritePng(const std::string& path, const Canvas& image);
// Baseline JPEG of the colour channels; alpha is dropped.
void WriteJpeg(const std::string& path, const Canvas& image, int quality);
// 16-bit PCM, one channel.
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate);
// Ogg Vorbis, one channel, samples in [-1, 1].
void WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality);

// Stops the generator with a message naming what failed.
[[noreturn]] void Die(const std::string& message);

}  // namespace assetgen
