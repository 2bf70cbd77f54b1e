// Format detection and conversion to the mixer's 44100 Hz stereo, shared by every decoder.
#include "sound_decode.h"

#include <algorithm>
#include <cstring>

#include "audio.h"

namespace audio {

std::vector<int16_t> ToOutputFormat(const Pcm& pcm) {
  const uint64_t in_frames = pcm.samples.size() / pcm.channels;
  const uint64_t out_frames = in_frames * kRate / pcm.rate;
  std::vector<int16_t> out(out_frames * 2);
  // Integer positions keep the result the same on every machine.
  for (uint64_t j = 0; j < out_frames; ++j) {
    const uint64_t at = j * pcm.rate;
    const uint64_t i = at / kRate;
    const int64_t fraction = static_cast<int64_t>(at % kRate);
    const uint64_t next = i + 1 < in_frames ? i + 1 : i;
    for (int c = 0; c < 2; ++c) {
      const int source = pcm.channels == 2 ? c : 0;
      const int64_t a = pcm.samples[i * pcm.channels + source];
      const int64_t b = pcm.samples[next * pcm.channels + source];
      out[j * 2 + c] = static_cast<int16_t>(a + (b - a) * fraction / kRate);
    }
  }
  return out;
}

void Resampler::Feed(std::span<const int16_t> samples) {
  input_.insert(input_.end(), samples.begin(), samples.end());
}

void Resampler::End() { ended_ = true; }

void Resampler::Take(std::vector<int16_t>* out) {
  const uint64_t have = first_ + input_.size() / channels_;
  // Output frame j exists once (j + 1) * rate <= frames * kRate, as in ToOutputFormat; the
  // last input frame stands in for its successor only when the input is complete.
  for (; (next_ + 1) * rate_ <= have * kRate; ++next_) {
    const uint64_t at = next_ * rate_;
    const uint64_t i = at / kRate;
    if (i + 1 >= have && !ended_) break;
    const uint64_t next = i + 1 < have ? i + 1 : i;
    const int64_t fraction = static_cast<int64_t>(at % kRate);
    for (int c = 0; c < 2; ++c) {
      const int source = channels_ == 2 ? c : 0;
      const int64_t a = input_[(i - first_) * channels_ + source];
      const int64_t b = input_[(next - first_) * channels_ + source];
      out->push_back(static_cast<int16_t>(a + (b - a) * fraction / kRate));
    }
  }
  // Frames before the next one needed are dropped, in halves so the cost stays linear.
  const uint64_t needed = next_ * rate_ / kRate;
  if (needed > first_ && (needed - first_) * channels_ * 2 >= input_.size()) {
    const uint64_t drop = std::min<uint64_t>(needed - first_, input_.size() / channels_);
    input_.erase(input_.begin(), input_.begin() + static_cast<ptrdiff_t>(drop * channels_));
    first_ += drop;
  }
}

std::string DecodeSound(std::span<const uint8_t> data, std::vector<int16_t>* stereo) {
  Pcm pcm;
  std::string error;
  if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) {
    error = DecodeWav(data, &pcm);
  } else if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) {
    error = DecodeOgg(data, &pcm);
  } else {
    error = "not a WAV or Ogg Vorbis file";
  }
  if (!error.empty()) return error;
  *stereo = ToOutputFormat(pcm);
  return "";
}

}  // namespace audio
