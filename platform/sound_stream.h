// A tune played from its Ogg Vorbis bytes: decoded a slice at a time, a little ahead of the
// mixer, instead of whole at load. Any thread may decode ahead; the mixer decodes what is
// still missing itself, so what it mixes never depends on which thread got there first.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sound_decode.h"

namespace audio {

class Stream {
 public:
  // The bytes passed LoadSound's checks; they are shared with every other play of the tune.
  Stream(std::shared_ptr<const std::vector<uint8_t>> file, bool loop);

  // Decodes until at least `frames` output frames wait or the tune has ended, taking the
  // lock one slice at a time so the mixer is never held up for long.
  void DecodeAhead(size_t frames);
  // True while fewer than `frames` output frames wait and decoding could add some.
  bool Wants(size_t frames);

  // Adds the next `frames` frames into mix (stereo); false once a one-shot tune has played
  // to its end (a looping one never ends, an empty loop adds silence).
  bool MixInto(int64_t* mix, size_t frames);

 private:
  void Slice();  // one packet decoded into waiting_ (or a wrap of the loop); lock held
  void StartPass();
  bool CanDecode() const;  // lock held

  std::mutex lock_;
  const std::shared_ptr<const std::vector<uint8_t>> file_;
  const bool loop_;
  OggReader reader_;
  std::optional<Resampler> resampler_;
  std::vector<int16_t> decoded_;  // one packet at the file's rate
  std::vector<int16_t> waiting_;  // output frames from taken_ on, stereo
  size_t taken_ = 0;              // samples of waiting_ already mixed
  std::vector<int16_t> short_;    // a whole pass, kept while it is short enough to loop from
  bool first_pass_ = true;
  bool replay_short_ = false;  // the loop plays short_ again instead of decoding
  bool ended_ = false;         // a one-shot has nothing more to decode
};

}  // namespace audio
