// RIFF WAVE output, written field by field in little-endian order.
#include <cstdio>

#include "writers.h"

namespace assetgen {

namespace {

// Writes the lowest byte first, which gives the little-endian order WAVE requires.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data header make 36, plus the sample bytes.
  Put32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // one channel
  Put32(out, uint32_t(rate));
  // The byte rate is `rate` times 2 bytes per frame (one 16-bit channel). Block align 2 and 16
  // bits follow from the same layout.
  Put32(out, uint32_t(rate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, data_bytes);
  // Casting to uint16_t keeps the two's-complement bit pattern, so -1 is written as FF FF.
  for (int16_t s : samples) Put16(out, uint16_t(s));
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size())
    Die("cannot write " + path);
  if (std::fclose(file) != 0) Die("cannot finish " + path);
}

}  // namespace assetgen
