// What each fuzz target does with one input, shared by the libFuzzer programs and by the
// test that replays the inputs kept under tests/regressions/. "" means the input was handled.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "images.h"
#include "platform.h"
#include "script.h"
#include "sound_decode.h"
#include "sound_stream.h"

namespace fuzz {

using Bytes = std::span<const uint8_t>;

// A decoded sound must be well formed enough for the mixer to walk it.
inline std::string CheckPcm(const audio::Pcm& pcm) {
  if (pcm.channels != 1 && pcm.channels != 2) return "decoded with a bad channel count";
  if (pcm.rate < audio::kMinRate || pcm.rate > audio::kMaxRate) return "decoded with a bad rate";
  if (pcm.samples.size() % pcm.channels != 0) return "decoded a partial frame";
  if (audio::ToOutputFormat(pcm).size() % 2 != 0) return "converted to a partial frame";
  return "";
}

inline std::string Wav(Bytes data) {
  audio::Pcm pcm;
  return audio::DecodeWav(data, &pcm).empty() ? CheckPcm(pcm) : "";
}

// Mixes `frames` frames of the stream a piece at a time; "" if they are `pass` (repeated
// when looping, silence after a one-shot's end) and a one-shot ends exactly after it.
inline std::string StreamPlays(audio::Stream* stream, const std::vector<int16_t>& pass, bool loop,
                               size_t frames) {
  constexpr size_t kPiece = 1000;
  int64_t mix[kPiece * 2];
  bool playing = true;
  for (size_t at = 0; at < frames; at += kPiece) {
    std::fill(mix, mix + kPiece * 2, 0);
    const bool still = stream->MixInto(mix, kPiece);
    for (size_t i = 0; i < kPiece * 2; ++i) {
      const size_t sample = at * 2 + i;
      int16_t want = 0;
      if (!pass.empty() && (loop || sample < pass.size())) want = pass[sample % pass.size()];
      if (mix[i] != want) return "the stream differs from the whole decode";
    }
    const bool over = !loop && (at + kPiece) * 2 >= pass.size();
    if (playing && still == over) return "the stream ends at the wrong moment";
    playing = still;
  }
  return "";
}

// A tune that loads is streamed, once and looped across a wrap, and must give the very
// samples of the whole decode (up to any fault after the headers).
inline std::string Ogg(Bytes data) {
  audio::OggReader reader;
  if (!reader.Open(data).empty()) return "";
  audio::Pcm pcm;
  audio::DecodeOgg(data, &pcm);
  if (std::string bad = CheckPcm(pcm); !bad.empty()) return bad;
  const std::vector<int16_t> pass = audio::ToOutputFormat(pcm);
  const auto file = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
  for (const bool loop : {false, true}) {
    audio::Stream stream(file, loop);
    if (std::string bad = StreamPlays(&stream, pass, loop, pass.size() + 3000); !bad.empty())
      return bad + (loop ? " (looping)" : "");
  }
  return "";
}

inline std::string Image(Bytes data) {
  const std::vector<unsigned char> bytes(data.begin(), data.end());
  images::Picture picture;
  std::string why;
  if (!images::Decode(bytes, &picture, &why)) return why.empty() ? "refused without a reason" : "";
  if (picture.width < 1 || picture.height < 1 || picture.width > images::kMaxSide ||
      picture.height > images::kMaxSide) {
    return "decoded to a size outside the limits";
  }
  if (picture.pixels.size() != size_t(picture.width) * picture.height) return "pixel count wrong";
  return "";
}

inline std::string Script(Bytes data) {
  const std::string text(data.begin(), data.end());
  ::Script script;
  std::string error;
  if (!ParseScript(text, script, error) && error.rfind("line ", 0) != 0) {
    return "refused without naming the line: " + error;
  }
  return "";
}

inline std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The high-score file holding these bytes: the read gives its first two bytes (missing ones
// as 0), and a write changes exactly those two, never the length beyond them.
inline std::string Highscore(Bytes data) {
  const std::string path = "/tmp/morlavix-fuzz-highscore-" + std::to_string(getpid());
  const std::string before(data.begin(), data.end());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
  const unsigned b0 = data.size() > 0 ? data[0] : 0, b1 = data.size() > 1 ? data[1] : 0;
  std::string fault;
  int file = ReadFile(path);
  if (file == 0) return "could not open: " + FileError();
  if (ReadShort(file) != static_cast<int>(b0 | b1 << 8)) fault = "read the wrong value";
  CloseFile(file);
  const int value = static_cast<int>((b0 ^ 0x5a) | (b1 ^ 0xa5) << 8);
  file = OpenFile(path, 1, 1);
  if (file == 0) return "could not reopen: " + FileError();
  WriteShort(file, value);
  if (CloseFile(file) == 0) fault = "write failed: " + FileError();
  std::string expected = before.size() < 2 ? std::string(2, '\0') : before;
  expected[0] = static_cast<char>(value & 0xff);
  expected[1] = static_cast<char>(value >> 8);
  if (ReadBack(path) != expected) fault = "the write changed more than the first two bytes";
  std::remove(path.c_str());
  return fault;
}

struct Target {
  const char* name;  // also the folder of its kept inputs under tests/regressions/
  std::string (*run)(Bytes);
};

inline constexpr Target kTargets[] = {
    {"wav", Wav}, {"ogg", Ogg}, {"image", Image}, {"script", Script}, {"highscore", Highscore}};

}  // namespace fuzz
