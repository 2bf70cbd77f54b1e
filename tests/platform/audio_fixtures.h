// Sound files the audio tests write themselves: a WAV laid out by hand, an Ogg from libvorbisenc.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace audio_fixtures {

inline void Put16(std::vector<uint8_t>* b, int v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>* b, uint32_t v) {
  Put16(b, static_cast<int>(v & 0xffff));
  Put16(b, static_cast<int>(v >> 16));
}

// Canonical 44-byte header then the samples: 8-bit ones are stored as given (unsigned),
// 16-bit ones as signed little-endian. Offsets: tag 20, channels 22, rate 24, align 32,
// bits 34, data length 40.
inline std::vector<uint8_t> Wav(int rate, int channels, int bits, const std::vector<int>& samples) {
  const int align = channels * bits / 8;
  const uint32_t data = static_cast<uint32_t>(samples.size() * bits / 8);
  std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
  Put32(&b, 36 + data);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  Put32(&b, 16);
  Put16(&b, 1);
  Put16(&b, channels);
  Put32(&b, static_cast<uint32_t>(rate));
  Put32(&b, static_cast<uint32_t>(rate * align));
  Put16(&b, align);
  Put16(&b, bits);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  Put32(&b, data);
  for (int s : samples) {
    if (bits == 8) {
      b.push_back(static_cast<uint8_t>(s));
    } else {
      Put16(&b, s);
    }
  }
  return b;
}

// `frames` frames from wave(frame, channel) in [-1, 1], encoded at quality 0.5. Files
// chained one after another need streams of different serial numbers.
inline std::vector<uint8_t> Ogg(int rate, int channels, int frames,
                                const std::function<float(int, int)>& wave, int serial = 1) {
  vorbis_info info;
  vorbis_info_init(&info);
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.5f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  std::vector<uint8_t> out;
  ogg_page page;
  auto take_page = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  while (ogg_stream_flush(&stream, &page) != 0) take_page();
  for (int done = 0, n = 1; n > 0; done += n) {
    n = std::min(1024, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i) buffer[c][i] = wave(done + i, c);
    }
    vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) take_page();
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) take_page();
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

inline float Sine(int frame, int rate, float hz) {
  return 0.5f * std::sin(6.2831853f * hz * static_cast<float>(frame) / static_cast<float>(rate));
}

inline std::vector<std::string>& TempPaths() {
  static std::vector<std::string> paths;
  return paths;
}

// Writes bytes to a file under the test temp folder and gives its path. The process id
// keeps tests that CTest runs side by side off each other's files.
inline std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = testing::TempDir() + "morlavix_" + std::to_string(getpid()) + "_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr) << path;
  if (f != nullptr) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  TempPaths().push_back(path);
  return path;
}

inline void RemoveTemps() {
  for (const std::string& path : TempPaths()) std::remove(path.c_str());
  TempPaths().clear();
}

}  // namespace audio_fixtures
