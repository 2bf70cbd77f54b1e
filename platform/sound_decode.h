// Sound file decoders behind LoadSound: file bytes to 16-bit PCM in the mixer's
// format. Shared by both back ends, so nothing here may depend on SDL.
#pragma once

#include <cstdint>
#include <memory>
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

// Ogg Vorbis a packet at a time, from bytes that must outlive the reader.
class OggReader {
 public:
  OggReader();
  ~OggReader();
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  // Opens (again, from the start) and checks headers, rate, channels and the length the
  // pages claim: "" or the reason the data is refused.
  std::string Open(std::span<const uint8_t> data);
  int rate() const { return rate_; }
  int channels() const { return channels_; }

  // Appends the next decoded samples (interleaved, a packet's worth at most) to out. Once
  // the data is used up or turns bad, ended() is true; the call that ends on bad data
  // gives the reason, and what came before it stays good to play.
  std::string Read(std::vector<int16_t>* out);
  bool ended() const { return ended_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  int rate_ = 0, channels_ = 0;
  size_t samples_read_ = 0;
  bool ended_ = true;
};

// Linear resampling to kRate, mono doubled to stereo; deterministic.
std::vector<int16_t> ToOutputFormat(const Pcm& pcm);

// ToOutputFormat on input that arrives in pieces: the same output samples, given out as
// soon as the input they depend on is in.
class Resampler {
 public:
  Resampler(int rate, int channels) : rate_(rate), channels_(channels) {}
  void Feed(std::span<const int16_t> samples);  // interleaved, at the input's rate
  void End();                                   // the input is complete
  // Appends every output frame (stereo) that can be made so far to out.
  void Take(std::vector<int16_t>* out);

 private:
  int rate_, channels_;
  std::vector<int16_t> input_;  // frames from first_ on, interleaved
  uint64_t first_ = 0;          // input frame held at input_[0]
  uint64_t next_ = 0;           // the next output frame
  bool ended_ = false;
};

// Picks the decoder by content (RIFF/WAVE or OggS), then converts.
std::string DecodeSound(std::span<const uint8_t> data, std::vector<int16_t>* stereo);

}  // namespace audio
