// Ogg Vorbis decoding through vorbisfile, a packet at a time from the bytes already in memory:
// the reader behind both the whole-file decode and the streams that play tunes.
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>
#include <cstring>

#include "sound_decode.h"

namespace audio {
namespace {

// A read cursor over bytes owned elsewhere: the span does not own them, so they must outlive the
// reader that uses this as its vorbisfile source.
struct Memory {
  std::span<const uint8_t> data;
  size_t at = 0;
};

// Works like fread and copies only whole items, as many as are left. For example, with size 4, 10
// bytes left and count 5, it copies 2 items (8 bytes) and moves the cursor by 8.
size_t MemoryRead(void* to, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  // Returning here keeps the division by size below from dividing by zero.
  if (size == 0) return 0;
  const size_t left = m->data.size() - m->at;
  const size_t items = count < left / size ? count : left / size;
  if (items == 0) return 0;  // an empty span's data() may be null, which memcpy must not see
  std::memcpy(to, m->data.data() + m->at, items * size);
  m->at += items * size;
  return items;
}

// Works like fseek but refuses any target before the start or past the end, returning -1 and
// leaving the cursor where it was. For example, with 100 bytes and the cursor at 40, SEEK_CUR with
// -50 fails because -50 < -40.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  const auto size = static_cast<ogg_int64_t>(m->data.size());
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : size;
  if (offset < -base || offset > size - base) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// An empty result means the format is accepted; any other result is the reason it is not.
std::string CheckInfo(const vorbis_info* info) {
  if (info == nullptr) return "Ogg Vorbis stream has no header";
  if (info->channels != 1 && info->channels != 2)
    return "Ogg Vorbis has " + std::to_string(info->channels) + " channels (1 or 2 supported)";
  if (info->rate < kMinRate || info->rate > kMaxRate)
    return "Ogg Vorbis sample rate " + std::to_string(info->rate) + " Hz is out of range";
  return "";
}

std::string TooLong() {
  return "Ogg Vorbis is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
}

}  // namespace

// `open` records whether ov_clear is owed for `file`.
struct OggReader::State {
  Memory memory;
  OggVorbis_File file;
  bool open = false;
};

OggReader::OggReader() : state_(std::make_unique<State>()) {}

OggReader::~OggReader() {
  if (state_->open) ov_clear(&state_->file);
}

// Open resets every field, so one reader can be reopened. The null close callback leaves the bytes
// to their owner.
std::string OggReader::Open(std::span<const uint8_t> data) {
  if (state_->open) ov_clear(&state_->file);
  state_->open = false;
  ended_ = false;
  samples_read_ = 0;
  state_->memory = Memory{data};
  const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  if (ov_open_callbacks(&state_->memory, &state_->file, nullptr, 0, callbacks) < 0)
    return "not a valid Ogg Vorbis stream";
  // This is set before the checks, so a stream refused by CheckInfo or TooLong is still cleared by
  // the next Open or by the destructor.
  state_->open = true;
  const vorbis_info* first = ov_info(&state_->file, -1);
  if (std::string bad = CheckInfo(first); !bad.empty()) return bad;
  rate_ = static_cast<int>(first->rate);
  channels_ = first->channels;
  // The length the pages claim; a file that lies is still cut off at the cap by Read.
  const ogg_int64_t frames = ov_pcm_total(&state_->file, -1);
  if (frames > static_cast<ogg_int64_t>(kMaxSeconds) * rate_) return TooLong();
  return "";
}

// Each call appends one ov_read of at most 8192 bytes: signed 16-bit, native-endian, interleaved
// samples. At the end of the stream or on any fault it sets ended_, and later calls return at
// once.
std::string OggReader::Read(std::vector<int16_t>* out) {
  if (ended_ || !state_->open) {
    ended_ = true;
    return "";
  }
  // The cap counts samples, not frames, so stereo allows kMaxSeconds × rate × 2.
  const size_t cap = static_cast<size_t>(kMaxSeconds) * rate_ * channels_;
  constexpr int kBigEndian = std::endian::native == std::endian::big;
  char buffer[8192];
  int link = 0;
  const long got = ov_read(&state_->file, buffer, sizeof buffer, kBigEndian, 2, 1, &link);
  if (got == OV_HOLE) return "";  // a gap in the data: go on with what follows
  std::string fault;
  // A chained file holds several streams, and link names the one this block came from. Since out
  // holds a single format, any stream that differs from the first is refused.
  const vorbis_info* info = got > 0 ? ov_info(&state_->file, link) : nullptr;
  const size_t count = got > 0 ? static_cast<size_t>(got) / 2 : 0;
  if (got < 0) {
    fault = "Ogg Vorbis data is corrupt";
  } else if (got > 0 && (info == nullptr || info->channels != channels_ || info->rate != rate_)) {
    fault = "Ogg Vorbis changes format between streams";
  } else if (samples_read_ + count > cap) {
    fault = TooLong();
  }
  if (got == 0 || !fault.empty()) {
    ended_ = true;
    return fault;
  }
  const size_t old = out->size();
  out->resize(old + count);
  std::memcpy(out->data() + old, buffer, count * 2);
  samples_read_ += count;
  return "";
}

// On a fault, out keeps its rate, its channels and the samples appended before the fault.
std::string DecodeOgg(std::span<const uint8_t> data, Pcm* out) {
  OggReader reader;
  if (std::string bad = reader.Open(data); !bad.empty()) return bad;
  out->rate = reader.rate();
  out->channels = reader.channels();
  while (!reader.ended()) {
    if (std::string fault = reader.Read(&out->samples); !fault.empty()) return fault;
  }
  return "";
}

}  // namespace audio
