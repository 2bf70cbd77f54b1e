// The committed asset files themselves: formats, sizes the game depends on, and
// sounds that are audible, unclipped, click-free and (for the tunes) seamless loops.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Paths are relative to MORLAVIX_SOURCE_DIR. A file that cannot be opened yields an empty vector,
// which the callers' size checks turn into failures.
std::vector<uint8_t> Bytes(const std::string& name) {
  std::ifstream in(std::string(MORLAVIX_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Reads `bytes` bytes from the highest down, so {0x44, 0xAC, 0x00, 0x00} read as 4 bytes gives
// 44100.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

struct PngCase {
  const char* file;
  int min_width, min_height, max_width, max_height;
};

// Exact sizes for the strips and the car; upper bounds for the icons, so a parked
// pickup stays out of sight and the HUD icons stop short of their texts (enlarged
// 1.4 times, the clock must end before x 40 and the tract bundle before x 450 - 400).
const PngCase kPngs[] = {
    {"graphics/morlavix2.PNG", 72, 128, 72, 128}, {"graphics/dude1.png", 69, 128, 69, 128},
    {"graphics/dude2.png", 69, 128, 69, 128},     {"graphics/dude3.png", 69, 128, 69, 128},
    {"graphics/dude4.png", 69, 128, 69, 128},     {"graphics/cop.png", 69, 128, 69, 128},
    {"graphics/twingo.png", 91, 50, 91, 50},      {"graphics/receptive.png", 8, 8, 40, 40},
    {"graphics/powerup.png", 8, 8, 35, 40},       {"graphics/speed.png", 8, 8, 40, 40},
    {"graphics/clock.png", 8, 8, 28, 40},         {"graphics/background.png", 458, 358, 640, 500},
};

TEST(AssetFiles, PngsAreRgbaWithTheSizesTheGameNeeds) {
  for (const PngCase& c : kPngs) {
    std::vector<uint8_t> b = Bytes(c.file);
    // 33 bytes cover the 8-byte signature, the IHDR length and type (4 + 4), its 13-byte body and
    // its 4-byte CRC. Width and height are big-endian at 16 and 20, bit depth at 24 and colour
    // type at 25.
    ASSERT_GE(b.size(), 33u) << c.file;
    ASSERT_EQ(Big32(b, 12), 0x49484452u) << c.file << ": no IHDR first";
    int width = int(Big32(b, 16)), height = int(Big32(b, 20));
    EXPECT_EQ(b[24], 8) << c.file << ": bit depth";
    EXPECT_EQ(b[25], 6) << c.file << ": colour type (RGBA)";
    EXPECT_GE(width, c.min_width) << c.file;
    EXPECT_LE(width, c.max_width) << c.file;
    EXPECT_GE(height, c.min_height) << c.file;
    EXPECT_LE(height, c.max_height) << c.file;
  }
}

TEST(AssetFiles, TitlePictureIsABaseline640By500Jpeg) {
  std::vector<uint8_t> b = Bytes("graphics/menu.jpg");
  ASSERT_GE(b.size(), 4u);
  ASSERT_EQ(b[0], 0xff);
  ASSERT_EQ(b[1], 0xd8);
  // Walk the markers up to the first start-of-frame.
  size_t at = 2;
  // Start-of-frame markers are 0xC0 to 0xCF, apart from 0xC4 and 0xCC. Every other segment is
  // skipped by its big-endian length, which counts its own two bytes but not the marker, hence 2 +
  // length.
  while (at + 9 < b.size() && b[at] == 0xff &&
         (b[at + 1] < 0xc0 || b[at + 1] > 0xcf || b[at + 1] == 0xc4 || b[at + 1] == 0xcc))
    at += 2 + (size_t(b[at + 2]) << 8 | b[at + 3]);
  ASSERT_LT(at + 9, b.size());
  EXPECT_EQ(b[at + 1], 0xc0) << "not baseline";
  // In a frame header the precision byte comes at at + 4, then the height at at + 5 and the width
  // at at + 7, both big-endian.
  EXPECT_EQ(size_t(b[at + 5]) << 8 | b[at + 6], 500u);
  EXPECT_EQ(size_t(b[at + 7]) << 8 | b[at + 8], 640u);
}

// Samples of a mono 16-bit PCM WAV at 44100 Hz; empty (with a failure) otherwise.
std::vector<int16_t> WavSamples(const std::string& file) {
  std::vector<uint8_t> b = Bytes(file);
  // Only the plain 44-byte layout is accepted: the format fields at 20 to 34 and the data chunk
  // tag at 36, with its length at 40. The count is cut to the bytes actually present.
  if (b.size() < 44 || Big32(b, 0) != 0x52494646u || Big32(b, 36) != 0x64617461u) {
    ADD_FAILURE() << file << ": not a plain RIFF WAVE";
    return {};
  }
  EXPECT_EQ(Little(b, 20, 2), 1u) << file << ": PCM";
  EXPECT_EQ(Little(b, 22, 2), 1u) << file << ": channels";
  EXPECT_EQ(Little(b, 24, 4), 44100u) << file << ": rate";
  EXPECT_EQ(Little(b, 34, 2), 16u) << file << ": bits";
  size_t count = std::min<size_t>(Little(b, 40, 4), b.size() - 44) / 2;
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = int16_t(Little(b, 44 + 2 * i, 2));
  return samples;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  // Widening to int first lets -32768 give 32768 rather than overflowing.
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

TEST(AssetFiles, EffectsAreShortAudibleUnclippedAndStartAndEndInSilence) {
  std::vector<std::vector<int16_t>> effects;
  for (const char* file : {"sounds/given.wav", "sounds/hurt.wav", "sounds/powerup.wav"}) {
    std::vector<int16_t> s = WavSamples(file);
    ASSERT_FALSE(s.empty()) << file;
    // The bounds are 4410 to 26460 samples at 44100 Hz. The peak must be above 6553 (32767 / 5)
    // and below 31128 (32767 * 95 / 100).
    double seconds = s.size() / 44100.0;
    EXPECT_GE(seconds, 0.1) << file;
    EXPECT_LE(seconds, 0.6) << file;
    EXPECT_GT(Peak(s), 32767 / 5) << file << ": too quiet";
    EXPECT_LT(Peak(s), 32767 * 95 / 100) << file << ": at the edge of clipping";
    // An abrupt first or last sample is a click.
    EXPECT_LT(std::abs(int(s.front())), 300) << file;
    EXPECT_LT(std::abs(int(s.back())), 300) << file;
    effects.push_back(s);
  }
  // The indices are valid because the ASSERT above ends the test before all three are pushed if
  // any file is empty.
  EXPECT_NE(effects[0], effects[1]);
  EXPECT_NE(effects[0], effects[2]);
  EXPECT_NE(effects[1], effects[2]);
}

std::vector<int16_t> DecodeOgg(const std::string& file, vorbis_info* info_out) {
  OggVorbis_File vf;
  std::string path = std::string(MORLAVIX_SOURCE_DIR) + "/" + file;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    ADD_FAILURE() << file << ": not Ogg Vorbis";
    return {};
  }
  *info_out = *ov_info(&vf, -1);
  std::vector<int16_t> out;
  char buffer[8192];
  int section = 0;
  long got;
  // The arguments ask for little-endian, 2-byte, signed samples. ov_read returns bytes, so got / 2
  // is the sample count.
  while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
    const int16_t* p = reinterpret_cast<const int16_t*>(buffer);
    out.insert(out.end(), p, p + got / 2);
  }
  ov_clear(&vf);
  return out;
}

TEST(AssetFiles, TunesAreSmallMonoLoopsOfTwentyToSixtySecondsWithoutASeam) {
  std::vector<std::vector<int16_t>> tunes;
  for (const char* file : {"sounds/title.ogg", "sounds/music.ogg"}) {
    EXPECT_LT(std::filesystem::file_size(std::string(MORLAVIX_SOURCE_DIR) + "/" + file),
              600u * 1024)
        << file;
    vorbis_info info{};
    std::vector<int16_t> s = DecodeOgg(file, &info);
    ASSERT_FALSE(s.empty()) << file;
    EXPECT_EQ(info.channels, 1) << file;
    EXPECT_TRUE(info.rate == 22050 || info.rate == 44100) << file << ": " << info.rate;
    // This counts samples, not frames, so it gives seconds only because the channel check above
    // requires mono.
    double seconds = double(s.size()) / info.rate;
    EXPECT_GE(seconds, 20.0) << file;
    EXPECT_LE(seconds, 60.0) << file;
    EXPECT_GT(Peak(s), 32767 / 5) << file;
    EXPECT_LT(Peak(s), 32767 * 95 / 100) << file;
    // Across the loop point the wave moves no more than it usually does from one
    // sample to the next.
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // nth_element puts the 99th-percentile step in place without a full sort. With 1,000,000
    // samples there are 999,999 steps, and the threshold is the one at index 989,999. The
    // end-to-start jump may not exceed it.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << file;
    tunes.push_back(s);
  }
  EXPECT_NE(tunes[0], tunes[1]) << "the two tunes should differ";
}

}  // namespace
