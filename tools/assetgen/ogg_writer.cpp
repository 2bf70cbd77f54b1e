// Ogg Vorbis output through libvorbisenc: variable bit rate, one channel,
// a fixed stream serial and no comment tags, so the bytes never vary.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "writers.h"

namespace assetgen {

namespace {

// The stream serial is fixed, so the page headers come out the same on every run.
constexpr int kSerial = 0x4d4f5258;
// Samples are handed to the encoder this many at a time; the last chunk may be shorter.
constexpr int kBlock = 1024;

void WritePage(FILE* file, const ogg_page& page) {
  std::fwrite(page.header, 1, page.header_len, file);
  std::fwrite(page.body, 1, page.body_len, file);
}

// Hands the encoder's finished packets to the stream and writes whole pages.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* file) {
  ogg_packet packet;
  ogg_page page;
  // blockout returns 1 while the encoder holds a full block ready for analysis.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    // In the VBR bit-rate path, each analysed block goes through addblock, and flushpacket then
    // releases the finished packets.
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) WritePage(file, page);
    }
  }
}

}  // namespace

void WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) Die("cannot write " + path);
  vorbis_info info;
  vorbis_info_init(&info);
  // The stream has one channel at `rate` samples a second.
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) Die("vorbisenc refused " + path);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg_packet head, head_comment, head_code;
  // Three header packets come out: identification, comment and codebooks.
  vorbis_analysis_headerout(&dsp, &comment, &head, &head_comment, &head_code);
  ogg_stream_packetin(&stream, &head);
  ogg_stream_packetin(&stream, &head_comment);
  ogg_stream_packetin(&stream, &head_code);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) WritePage(file, page);

  for (size_t at = 0; at < samples.size(); at += kBlock) {
    size_t n = std::min<size_t>(kBlock, samples.size() - at);
    // buffer[0] is the single channel's sample array, and it is filled before analysis_wrote is
    // called.
    float** buffer = vorbis_analysis_buffer(&dsp, int(n));
    for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
    vorbis_analysis_wrote(&dsp, int(n));
    Drain(dsp, block, stream, file);
  }
  // Writing zero samples marks the end of the stream, so the last Drain and flush release the
  // final packets and the closing page.
  vorbis_analysis_wrote(&dsp, 0);
  Drain(dsp, block, stream, file);
  while (ogg_stream_flush(&stream, &page)) WritePage(file, page);

  // The encoder state is cleared in the reverse of the order it was set up.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (std::fclose(file) != 0) Die("cannot finish " + path);
}

}  // namespace assetgen
