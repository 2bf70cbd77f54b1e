// PCM WAV decoding: our own RIFF walk, checking every size against the bytes we hold.
#include "sound_decode.h"

#include <cstring>

namespace audio {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct Format {
  int tag = 0, channels = 0, rate = 0, block_align = 0, bits = 0;
};

std::string CheckFormat(const Format& f) {
  if (f.tag != 1) return "WAV data is not PCM (format " + std::to_string(f.tag) + ")";
  if (f.channels != 1 && f.channels != 2)
    return "WAV has " + std::to_string(f.channels) + " channels (1 or 2 supported)";
  if (f.bits != 8 && f.bits != 16)
    return "WAV has " + std::to_string(f.bits) + "-bit samples (8 or 16 supported)";
  if (f.rate < kMinRate || f.rate > kMaxRate)
    return "WAV sample rate " + std::to_string(f.rate) + " Hz is out of range";
  if (f.block_align != f.channels * f.bits / 8) return "WAV block alignment does not match";
  return "";
}

void ConvertSamples(const Format& f, const uint8_t* p, size_t count, std::vector<int16_t>* out) {
  out->resize(count);
  for (size_t i = 0; i < count; ++i) {
    // 8-bit WAV samples are unsigned around 128; 16-bit ones signed little-endian.
    (*out)[i] = f.bits == 8 ? static_cast<int16_t>((p[i] - 128) * 256)
                            : static_cast<int16_t>(Le16(p + 2 * i));
  }
}

}  // namespace

// Chunks are walked by hand from byte 12, after the RIFF and WAVE tags; each holds an 8-byte
// header (tag, then a 32-bit little-endian length) before its body. Only the first "fmt " chunk
// and the first "data" chunk count; later duplicates are skipped like any unknown chunk.
std::string DecodeWav(std::span<const uint8_t> data, Pcm* out) {
  const uint8_t* bytes = data.data();
  const size_t size = data.size();
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE file";
  Format format;
  bool have_format = false;
  const uint8_t* samples = nullptr;
  size_t sample_bytes = 0;
  // The RIFF length is ignored: writers that stream often leave it wrong.
  for (uint64_t at = 12; at + 8 <= size;) {
    const uint8_t* chunk = bytes + at;
    const uint64_t length = Le32(chunk + 4);
    const uint64_t available = size - (at + 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !have_format) {
      if (length < 16 || length > available) return "WAV format chunk is truncated";
      // Offsets count from the chunk tag: the body begins at 8, so tag, channels, rate, block
      // alignment and bits sit at body offsets 0, 2, 4, 12 and 14.
      format = {Le16(chunk + 8), Le16(chunk + 10), static_cast<int>(Le32(chunk + 12)),
                Le16(chunk + 20), Le16(chunk + 22)};
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && samples == nullptr) {
      // A truncated file keeps what it has; the header's length is only an upper bound.
      samples = chunk + 8;
      sample_bytes = static_cast<size_t>(length < available ? length : available);
    }
    // RIFF pads odd-length chunks to an even size. A chunk with length 5 moves at on by 8 + 5 + 1
    // = 14.
    at += 8 + length + (length & 1);
  }
  if (!have_format) return "WAV has no format chunk";
  // This must precede the division below: it limits block_align to channels * bits / 8, which is
  // 1, 2 or 4 and never 0.
  if (std::string bad = CheckFormat(format); !bad.empty()) return bad;
  if (samples == nullptr) return "WAV has no data chunk";
  // A trailing partial frame is dropped. With 16-bit stereo (block_align 4), 10 bytes give 2
  // frames.
  const size_t frames = sample_bytes / format.block_align;
  // At 44100 Hz the limit is 600 * 44100 = 26,460,000 frames.
  if (frames > static_cast<size_t>(kMaxSeconds) * format.rate)
    return "WAV is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
  out->rate = format.rate;
  out->channels = format.channels;
  ConvertSamples(format, samples, frames * format.channels, &out->samples);
  return "";
}

}  // namespace audio
