// The sound table behind LoadSound/PlaySound and the mixer every back end pulls from.
// The game thread changes the table while the output thread mixes: one mutex guards both.
#include "audio.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "backend.h"
#include "load_error.h"
#include "platform.h"
#include "sound_decode.h"

namespace {

// Bigger than any honest 10-minute WAV we accept, small enough to refuse junk early.
constexpr size_t kMaxFileBytes = 256u << 20;

struct Sound {
  std::string file;
  bool loop = false;
  std::vector<int16_t> pcm;  // interleaved stereo at audio::kRate
};

struct Channel {
  int handle;
  const Sound* sound;
  size_t frame;
};

struct Table {
  std::mutex lock;
  std::deque<Sound> sounds;       // handle = index + 1; a deque keeps them in place
  std::vector<Channel> channels;  // only those still playing
  int next_channel = 1;
  bool output_started = false;
  bool silent = false;
};

Table table;

std::string ReadWholeFile(const std::string& name, std::vector<uint8_t>* bytes) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) return FileFault(errno);
  std::string error;
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (bytes->size() + got > kMaxFileBytes) {
      error = "file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
      break;
    }
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  if (error.empty() && std::ferror(f)) error = std::strerror(errno);
  std::fclose(f);
  return error;
}

// Adds up to `frames` frames of the channel into mix; false once a one-shot sound has ended.
bool MixChannel(Channel* c, int64_t* mix, size_t frames) {
  const std::vector<int16_t>& pcm = c->sound->pcm;
  const size_t length = pcm.size() / 2;
  size_t done = 0;
  while (done < frames) {
    if (c->frame >= length) {
      if (!c->sound->loop) return false;
      if (length == 0) return true;  // an empty loop plays silence until stopped
      c->frame = 0;
    }
    const size_t n = std::min(frames - done, length - c->frame);
    const int16_t* from = pcm.data() + c->frame * 2;
    for (size_t i = 0; i < n * 2; ++i) mix[done * 2 + i] += from[i];
    done += n;
    c->frame += n;
  }
  return c->sound->loop || c->frame < length;
}

}  // namespace

int LoadSound(const std::string& file, int loop) {
  bool open_output = false;
  {
    std::lock_guard hold(table.lock);
    open_output = !table.output_started;
    table.output_started = true;
  }
  // Outside the lock: the device may start calling Mix before OpenAudio returns.
  if (open_output && !backend::OpenAudio(audio::kRate, audio::kChannels)) {
    std::lock_guard hold(table.lock);
    table.silent = true;
  }
  std::vector<uint8_t> bytes;
  std::string error = ReadWholeFile(file, &bytes);
  Sound sound{file, loop != 0, {}};
  if (error.empty()) error = audio::DecodeSound(bytes, &sound.pcm);
  if (!error.empty()) {
    SetLoadError(file, error);
    return 0;
  }
  std::lock_guard hold(table.lock);
  table.sounds.push_back(std::move(sound));
  return static_cast<int>(table.sounds.size());
}

int PlaySound(int sound) {
  std::string file;
  int handle;
  {
    std::lock_guard hold(table.lock);
    if (sound < 1 || sound > static_cast<int>(table.sounds.size())) return 0;
    const Sound& s = table.sounds[sound - 1];
    handle = table.next_channel;
    table.next_channel = handle == INT_MAX ? 1 : handle + 1;
    // Without output nothing would ever finish the channel, so silence keeps none.
    if (!table.silent) table.channels.push_back({handle, &s, 0});
    file = s.file;
  }
  backend::NoteSound(file);
  return handle;
}

int ChannelPlaying(int channel) {
  std::lock_guard hold(table.lock);
  return std::any_of(table.channels.begin(), table.channels.end(),
                     [channel](const Channel& c) { return c.handle == channel; });
}

void StopChannel(int channel) {
  std::lock_guard hold(table.lock);
  std::erase_if(table.channels, [channel](const Channel& c) { return c.handle == channel; });
}

namespace audio {

void Mix(int16_t* out, int frames) {
  constexpr size_t kBlock = 512;
  int64_t mix[kBlock * kChannels];
  std::lock_guard hold(table.lock);
  for (size_t start = 0; start < static_cast<size_t>(frames); start += kBlock) {
    const size_t n = std::min(kBlock, static_cast<size_t>(frames) - start);
    std::fill(mix, mix + n * kChannels, 0);
    std::erase_if(table.channels, [&](Channel& c) { return !MixChannel(&c, mix, n); });
    for (size_t i = 0; i < n * kChannels; ++i)
      out[start * kChannels + i] = static_cast<int16_t>(std::clamp<int64_t>(mix[i], -32768, 32767));
  }
}

int ChannelCount() {
  std::lock_guard hold(table.lock);
  return static_cast<int>(table.channels.size());
}

void Reset() {
  std::lock_guard hold(table.lock);
  table.channels.clear();
  table.sounds.clear();
  table.output_started = false;
  table.silent = false;
}

}  // namespace audio
