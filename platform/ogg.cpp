// Ogg Vorbis decoding through vorbisfile, reading from the bytes already in memory.
#include "sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>
#include <cstring>

namespace audio {
namespace {

struct Memory {
  std::span<const uint8_t> data;
  size_t at = 0;
};

size_t MemoryRead(void* to, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  if (size == 0) return 0;
  const size_t left = m->data.size() - m->at;
  const size_t items = count < left / size ? count : left / size;
  if (items == 0) return 0;  // an empty span's data() may be null, which memcpy must not see
  std::memcpy(to, m->data.data() + m->at, items * size);
  m->at += items * size;
  return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  const auto size = static_cast<ogg_int64_t>(m->data.size());
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : size;
  if (offset < -base || offset > size - base) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

std::string CheckInfo(const vorbis_info* info) {
  if (info == nullptr) return "Ogg Vorbis stream has no header";
  if (info->channels != 1 && info->channels != 2)
    return "Ogg Vorbis has " + std::to_string(info->channels) + " channels (1 or 2 supported)";
  if (info->rate < kMinRate || info->rate > kMaxRate)
    return "Ogg Vorbis sample rate " + std::to_string(info->rate) + " Hz is out of range";
  return "";
}

std::string ReadAll(OggVorbis_File* file, Pcm* out) {
  const vorbis_info* first = ov_info(file, -1);
  if (std::string bad = CheckInfo(first); !bad.empty()) return bad;
  out->rate = static_cast<int>(first->rate);
  out->channels = first->channels;
  const size_t cap = static_cast<size_t>(kMaxSeconds) * out->rate * out->channels;
  constexpr int kBigEndian = std::endian::native == std::endian::big;
  char buffer[8192];
  int link = 0;
  for (;;) {
    const long got = ov_read(file, buffer, sizeof buffer, kBigEndian, 2, 1, &link);
    if (got == 0) return "";
    if (got == OV_HOLE) continue;  // a gap in the data: go on with what follows
    if (got < 0) return "Ogg Vorbis data is corrupt";
    const vorbis_info* info = ov_info(file, link);
    if (info == nullptr || info->channels != out->channels || info->rate != out->rate)
      return "Ogg Vorbis changes format between streams";
    const size_t count = static_cast<size_t>(got) / 2;
    if (out->samples.size() + count > cap)
      return "Ogg Vorbis is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
    const size_t old = out->samples.size();
    out->samples.resize(old + count);
    std::memcpy(out->samples.data() + old, buffer, count * 2);
  }
}

}  // namespace

std::string DecodeOgg(std::span<const uint8_t> data, Pcm* out) {
  Memory memory{data};
  const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0)
    return "not a valid Ogg Vorbis stream";
  std::string result = ReadAll(&file, out);
  ov_clear(&file);
  return result;
}

}  // namespace audio
