// Streaming playback of Ogg Vorbis tunes: the reader and resampler driven a packet at a
// time, with loops restarting the decode from the first page.
#include "sound_stream.h"

#include <algorithm>

namespace audio {
namespace {

// A tune whose whole pass is this short is looped from memory: reopening the file for
// every wrap of a tiny loop would cost more than the samples.
constexpr size_t kShortFrames = 1 << 16;

}  // namespace

Stream::Stream(std::shared_ptr<const std::vector<uint8_t>> file, bool loop)
    : file_(std::move(file)), loop_(loop) {}

void Stream::StartPass() {
  // LoadSound opened these bytes already: refusal now can only come from a fault, which
  // ends the pass like any bad data would.
  reader_.Open(*file_);
  resampler_.emplace(std::max(reader_.rate(), 1), std::max(reader_.channels(), 1));
}

void Stream::Slice() {
  if (!resampler_) StartPass();  // opened at the first slice, not by PlaySound's caller
  if (replay_short_) {
    waiting_.insert(waiting_.end(), short_.begin(), short_.end());
    return;
  }
  const size_t before = waiting_.size();
  if (!reader_.ended()) {
    decoded_.clear();
    reader_.Read(&decoded_);  // bad data ends the pass; what came before it plays
    resampler_->Feed(decoded_);
  }
  if (reader_.ended()) resampler_->End();
  resampler_->Take(&waiting_);
  if (first_pass_) {
    if (short_.size() <= kShortFrames * 2)
      short_.insert(short_.end(), waiting_.begin() + before, waiting_.end());
  }
  if (!reader_.ended()) return;
  if (!loop_) {
    ended_ = true;
    return;
  }
  if (first_pass_ && short_.size() <= kShortFrames * 2) {
    replay_short_ = true;
  } else {
    short_ = {};
    StartPass();
  }
  first_pass_ = false;
}

// An ended one-shot has nothing more to give, nor has an empty loop (silence).
bool Stream::CanDecode() const { return !ended_ && !(replay_short_ && short_.empty()); }

void Stream::DecodeAhead(size_t frames) {
  for (;;) {
    std::lock_guard hold(lock_);
    if (!CanDecode() || (waiting_.size() - taken_) / 2 >= frames) return;
    Slice();
  }
}

bool Stream::Wants(size_t frames) {
  std::lock_guard hold(lock_);
  return CanDecode() && (waiting_.size() - taken_) / 2 < frames;
}

bool Stream::MixInto(int64_t* mix, size_t frames) {
  std::lock_guard hold(lock_);
  // One frame beyond what is mixed now tells whether a one-shot ends with this block.
  while (CanDecode() && (waiting_.size() - taken_) / 2 <= frames) Slice();
  const size_t n = std::min(frames, (waiting_.size() - taken_) / 2);
  const int16_t* from = waiting_.data() + taken_;
  for (size_t i = 0; i < n * 2; ++i) mix[i] += from[i];
  taken_ += n * 2;
  if (taken_ * 2 >= waiting_.size()) {
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<ptrdiff_t>(taken_));
    taken_ = 0;
  }
  return !ended_ || taken_ < waiting_.size();
}

}  // namespace audio
