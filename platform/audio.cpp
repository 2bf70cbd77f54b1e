// The sound table behind LoadSound/PlaySound and the mixer every back end pulls from.
// The game thread changes the table while the output thread mixes: one mutex guards both.
// Tunes are streamed; a thread of ours decodes each playing one ahead of the mixer.
#include "audio.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "backend.h"
#include "load_error.h"
#include "platform.h"
#include "sound_decode.h"
#include "sound_stream.h"

namespace {

// Bigger than any honest 10-minute WAV we accept, small enough to refuse junk early.
constexpr size_t kMaxFileBytes = 256u << 20;

// How far the thread decodes ahead of the mixer, in frames: it wakes when a tune has less
// than half of this left. Some 0.7 s covers a busy machine's scheduling delays many times.
constexpr size_t kAheadFrames = 32768;

struct Sound {
  std::string file;
  bool loop = false;
  std::vector<int16_t> pcm;                         // an effect: stereo at audio::kRate
  std::shared_ptr<const std::vector<uint8_t>> ogg;  // a tune: its file, decoded as it plays
};

struct Channel {
  int handle;
  const Sound* sound;
  size_t frame;
  std::shared_ptr<audio::Stream> stream;  // set for a tune
};

struct Table {
  std::mutex lock;
  std::deque<Sound> sounds;       // handle = index + 1; a deque keeps them in place
  std::vector<Channel> channels;  // only those still playing
  int next_channel = 1;
  bool output_started = false;
  bool silent = false;
  // The decoder thread, started at the first tune played and ended with the process.
  std::condition_variable wake;
  std::thread decoder;
  bool stopping = false;

  ~Table() { StopDecoder(); }

  void StopDecoder() {
    {
      std::lock_guard hold(lock);
      stopping = true;
    }
    wake.notify_all();
    if (decoder.joinable()) decoder.join();
    std::lock_guard hold(lock);
    stopping = false;
  }
};

Table table;

// The decoder thread: tops up every playing tune that runs low. Streams are decoded
// outside the table lock, so the mixer only ever waits for one slice of one stream.
void DecodeAhead() {
  std::unique_lock hold(table.lock);
  while (!table.stopping) {
    std::vector<std::shared_ptr<audio::Stream>> low;
    for (const Channel& c : table.channels)
      if (c.stream && c.stream->Wants(kAheadFrames / 2)) low.push_back(c.stream);
    if (low.empty()) {
      table.wake.wait(hold);
      continue;
    }
    hold.unlock();
    for (const auto& stream : low) stream->DecodeAhead(kAheadFrames);
    low.clear();  // a stopped tune is freed here, not under the lock
    hold.lock();
  }
}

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
  if (c->stream) return c->stream->MixInto(mix, frames);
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

// A tune is only checked here and kept as its file; anything else is decoded whole.
std::string Prepare(std::vector<uint8_t> bytes, Sound* sound) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
    return audio::DecodeSound(bytes, &sound->pcm);
  audio::OggReader reader;
  if (std::string bad = reader.Open(bytes); !bad.empty()) return bad;
  sound->ogg = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return "";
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
  Sound sound{file, loop != 0, {}, {}};
  if (error.empty()) error = Prepare(std::move(bytes), &sound);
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
    if (!table.silent) {
      std::shared_ptr<audio::Stream> stream;
      if (s.ogg) stream = std::make_shared<audio::Stream>(s.ogg, s.loop);
      table.channels.push_back({handle, &s, 0, std::move(stream)});
      if (s.ogg && !table.decoder.joinable()) table.decoder = std::thread(DecodeAhead);
    }
    file = s.file;
  }
  table.wake.notify_one();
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
  table.wake.notify_one();  // the decoder tops up whatever this used
}

int ChannelCount() {
  std::lock_guard hold(table.lock);
  return static_cast<int>(table.channels.size());
}

void StopDecoding() { table.StopDecoder(); }

void Reset() {
  std::lock_guard hold(table.lock);
  table.channels.clear();
  table.sounds.clear();
  table.output_started = false;
  table.silent = false;
}

}  // namespace audio
