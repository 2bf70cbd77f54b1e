// Tunes played from their Ogg Vorbis bytes as they go: the same samples as decoding the
// whole file, loops that wrap without a gap, and damaged files that play what they can.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "audio_fixtures.h"
#include "platform.h"
#include "sound_decode.h"

namespace {

using audio_fixtures::Ogg;
using audio_fixtures::Sine;
using audio_fixtures::WriteTemp;

class AudioStream : public testing::Test {
 protected:
  void SetUp() override { audio::Reset(); }
  void TearDown() override {
    audio::Reset();
    audio_fixtures::RemoveTemps();
  }
};

// What decoding the whole file gives, at the mixer's rate, with whatever came before a
// fault; `error` gets the decoder's reason, if any.
std::vector<int16_t> Whole(const std::vector<uint8_t>& file, std::string* error = nullptr) {
  audio::Pcm pcm;
  const std::string why = audio::DecodeOgg(file, &pcm);
  if (error != nullptr) *error = why;
  if (pcm.channels == 0) return {};
  return audio::ToOutputFormat(pcm);
}

// `frames` stereo frames mixed in uneven pieces (the test's own sequence), so slices,
// blocks and the decoder thread meet the mixer at ever different places.
std::vector<int16_t> MixInPieces(size_t frames) {
  std::vector<int16_t> all(frames * 2);
  uint32_t lcg = 777;
  for (size_t done = 0; done < frames;) {
    lcg = lcg * 1103515245u + 12345u;
    const size_t n = std::min<size_t>(frames - done, 1 + (lcg >> 16) % 3000);
    audio::Mix(all.data() + done * 2, static_cast<int>(n));
    done += n;
  }
  return all;
}

// The one-shot plays exactly what the whole decode holds, its channel ending with the
// last frame, then silence.
void ExpectPlaysAsWhole(const std::vector<int16_t>& whole, int sound) {
  const int channel = PlaySound(sound);
  std::vector<int16_t> out;
  if (whole.size() >= 4) {
    out = MixInPieces(whole.size() / 2 - 1);
    EXPECT_TRUE(ChannelPlaying(channel));
  }
  const std::vector<int16_t> last = MixInPieces(1);
  EXPECT_FALSE(ChannelPlaying(channel));
  const std::vector<int16_t> after = MixInPieces(5000);
  out.insert(out.end(), last.begin(), last.end());
  out.insert(out.end(), after.begin(), after.end());
  out.resize(whole.size() + 10000);
  ASSERT_EQ(std::vector<int16_t>(out.begin(), out.begin() + whole.size()), whole);
  EXPECT_EQ(std::vector<int16_t>(out.begin() + whole.size(), out.end()),
            std::vector<int16_t>(10000, 0));
}

// The pass repeated until `frames` frames: what a loop must sound like.
std::vector<int16_t> Repeated(const std::vector<int16_t>& pass, size_t frames) {
  std::vector<int16_t> out;
  while (!pass.empty() && out.size() < frames * 2) out.insert(out.end(), pass.begin(), pass.end());
  out.resize(frames * 2);
  return out;
}

float TwoTones(int frame, int channel, int rate) {
  return Sine(frame, rate, 330.0f + 110 * channel) * 0.6f + Sine(frame, rate, 2500) * 0.3f;
}

TEST_F(AudioStream, SameSamplesAsTheWholeFileAtEveryRate) {
  struct Case {
    int rate, channels, frames;
  };
  const std::vector<Case> cases = {
      {44100, 1, 30000}, {44100, 2, 9000}, {22050, 2, 20000},
      {48000, 1, 25000}, {11025, 1, 8000}, {32000, 2, 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    const std::vector<uint8_t> file =
        Ogg(c.rate, c.channels, c.frames, [&c](int f, int ch) { return TwoTones(f, ch, c.rate); });
    const std::vector<int16_t> whole = Whole(file);
    ASSERT_GT(whole.size(), 2u * c.frames * 44100 / c.rate - 4000);
    const int sound = LoadSound(WriteTemp("tune.ogg", file), 0);
    ASSERT_NE(sound, 0) << LoadError();
    ExpectPlaysAsWhole(whole, sound);
  }
}

// Both ways a loop wraps: a short tune replayed from memory, a long one decoded afresh.
TEST_F(AudioStream, LoopWrapsWithoutAGap) {
  struct Case {
    const char* name;
    int rate, frames;
  };
  const std::vector<Case> cases = {
      {"short", 44100, 3000}, {"long", 44100, 70000}, {"long, resampled", 22050, 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file =
        Ogg(c.rate, 2, c.frames, [&c](int f, int ch) { return TwoTones(f, ch, c.rate); });
    const std::vector<int16_t> pass = Whole(file);
    const int channel = PlaySound(LoadSound(WriteTemp("loop.ogg", file), 1));
    const size_t frames = pass.size() / 2 * 2 + 12345;
    ASSERT_EQ(MixInPieces(frames), Repeated(pass, frames));
    EXPECT_TRUE(ChannelPlaying(channel));
    StopChannel(channel);
  }
}

TEST_F(AudioStream, EveryPlayIsItsOwnStream) {
  const std::vector<uint8_t> file =
      Ogg(44100, 1, 20000, [](int f, int) { return Sine(f, 44100, 500); });
  const std::vector<int16_t> whole = Whole(file);
  const int sound = LoadSound(WriteTemp("tune.ogg", file), 0);
  const int first = PlaySound(sound);
  std::vector<int16_t> head(2 * 5000);
  audio::Mix(head.data(), 5000);
  const int second = PlaySound(sound);
  std::vector<int16_t> both(2 * 5000);
  audio::Mix(both.data(), 5000);
  for (size_t i = 0; i < both.size(); ++i)
    ASSERT_EQ(both[i], std::clamp(whole[10000 + i] + whole[i], -32768, 32767)) << i;
  StopChannel(first);
  EXPECT_TRUE(ChannelPlaying(second));
  audio::Mix(both.data(), 5000);
  EXPECT_EQ(std::vector<int16_t>(whole.begin() + 10000, whole.begin() + 20000), both);
}

// Cut short, bent or chained to a tune of another rate: a file refused today is refused
// with the same reason; any other plays exactly what the whole decode holds (up to a fault
// after the headers, where it now ends instead of being refused), once or looped.
TEST_F(AudioStream, DamagedTunesPlayWhatTheyCanOrAreRefusedAsBefore) {
  const std::vector<uint8_t> file =
      Ogg(44100, 2, 60000, [](int f, int ch) { return TwoTones(f, ch, 44100); });
  std::vector<std::vector<uint8_t>> damaged;
  for (size_t n = 0; n < file.size(); n += file.size() / 150 + 1)
    damaged.emplace_back(file.begin(), file.begin() + n);
  uint32_t lcg = 4242;
  for (int round = 0; round < 150; ++round) {
    damaged.push_back(file);
    for (int k = 0; k < 3; ++k) {
      lcg = lcg * 1103515245u + 12345u;
      // Mostly past the headers, which take up much of a file this short.
      const size_t from = round % 4 == 0 ? 0 : file.size() / 3;
      damaged.back()[from + (lcg >> 8) % (file.size() - from)] ^=
          static_cast<uint8_t>(lcg >> 24 | 1);
    }
  }
  for (int rate : {44100, 22050}) {
    damaged.push_back(file);
    const std::vector<uint8_t> next = Ogg(
        rate, 2, 5000, [rate](int f, int ch) { return TwoTones(f, ch, rate); }, 2);
    damaged.back().insert(damaged.back().end(), next.begin(), next.end());
  }
  int played = 0, cut_by_a_fault = 0;
  for (size_t k = 0; k < damaged.size(); ++k) {
    SCOPED_TRACE("damaged copy " + std::to_string(k));
    audio::Reset();
    std::string error;
    const std::vector<int16_t> whole = Whole(damaged[k], &error);
    const std::string path = WriteTemp("damaged.ogg", damaged[k]);
    const bool loop = k % 2 == 1;
    const int sound = LoadSound(path, loop);
    audio::OggReader reader;
    const std::string refused = reader.Open(damaged[k]);
    if (!refused.empty()) {
      EXPECT_EQ(sound, 0);
      EXPECT_EQ(error, refused);  // refused today too, for the same reason
      EXPECT_EQ(LoadError(),
                path + ": " + (damaged[k].size() < 4 ? "not a WAV or Ogg Vorbis file" : refused));
      continue;
    }
    ASSERT_NE(sound, 0) << LoadError();
    ++played;
    cut_by_a_fault += !error.empty();
    if (!loop) {
      ExpectPlaysAsWhole(whole, sound);
    } else {
      PlaySound(sound);
      const size_t frames = whole.size() + 9000;
      EXPECT_EQ(MixInPieces(frames), Repeated(whole, frames));
    }
  }
  EXPECT_GT(played, 100);
  EXPECT_GT(cut_by_a_fault, 0);
}

// The output thread mixes while the game thread starts and stops tunes; the sanitizer
// builds catch a stream touched by two threads at once.
TEST_F(AudioStream, TunesStartAndStopWhileAnotherThreadMixes) {
  const std::vector<uint8_t> file =
      Ogg(22050, 2, 8000, [](int f, int ch) { return TwoTones(f, ch, 22050); });
  const int once = LoadSound(WriteTemp("once.ogg", file), 0);
  const int looped = LoadSound(WriteTemp("looped.ogg", file), 1);
  std::atomic<bool> done{false};
  std::thread output([&done] {
    int16_t out[2 * 256];
    while (!done) audio::Mix(out, 256);
  });
  for (int i = 0; i < 600; ++i) {
    const int channel = PlaySound(i % 2 == 0 ? once : looped);
    if (i % 3 != 0) StopChannel(channel);
    ChannelPlaying(channel);
  }
  done = true;
  output.join();
  for (int i = 0; i < 100; ++i) {
    std::vector<int16_t> out(2 * 512);
    audio::Mix(out.data(), 512);
  }
  EXPECT_EQ(audio::ChannelCount(), 100);  // only loops are left, every sixth play
}

// The file with its last page claiming to end at `granule` (its checksum made again).
std::vector<uint8_t> EndingAt(std::vector<uint8_t> file, int64_t granule) {
  size_t last = 0;
  for (size_t at = 0; at + 27 <= file.size();) {
    last = at;
    const size_t segments = file[at + 26];
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += file[at + 27 + i];
    at += 27 + segments + body;
  }
  for (int i = 0; i < 8; ++i) file[last + 6 + i] = static_cast<uint8_t>(granule >> (8 * i));
  ogg_page page;
  page.header = file.data() + last;
  page.header_len = 27 + file[last + 26];
  page.body = page.header + page.header_len;
  page.body_len = static_cast<long>(file.size() - last) - page.header_len;
  ogg_page_checksum_set(&page);
  return file;
}

// The length is checked at load from what the pages claim, as decoding it all once told: in
// frames, so a stereo tune gets no more time than a mono one, nor less.
TEST_F(AudioStream, ATuneClaimingOverTenMinutesIsRefusedAtLoad) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    // Two audio pages at least: the bent claim must not be the first page's.
    const std::vector<uint8_t> file =
        Ogg(8000, channels, 60000, [](int f, int) { return Sine(f, 8000, 300); });
    EXPECT_NE(LoadSound(WriteTemp("ten.ogg", EndingAt(file, int64_t{600} * 8000)), 1), 0)
        << LoadError();
    const std::string path = WriteTemp(std::to_string(channels) + "_longer.ogg",
                                       EndingAt(file, int64_t{600} * 8000 + 1));
    EXPECT_EQ(LoadSound(path, 1), 0);
    EXPECT_EQ(LoadError(), path + ": Ogg Vorbis is longer than 10 minutes");
  }
}

// Ends the program with `message` once the process has spent `seconds` more CPU time: a
// mixer spinning under its lock would otherwise hang until CTest's timeout. CPU time, not
// the clock, so a busy machine cannot set it off.
class CpuWatchdog {
 public:
  CpuWatchdog(int seconds, const char* message) {
    message_ = message;
    struct sigaction action {};
    action.sa_handler = [](int) {
      (void)!write(STDERR_FILENO, message_, std::strlen(message_));
      _exit(1);
    };
    sigaction(SIGXCPU, &action, &old_);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGXCPU;
    EXPECT_EQ(timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer_), 0);
    itimerspec when{};
    when.it_value.tv_sec = seconds;  // from the CPU time spent so far
    EXPECT_EQ(timer_settime(timer_, 0, &when, nullptr), 0);
  }
  ~CpuWatchdog() {
    timer_delete(timer_);
    sigaction(SIGXCPU, &old_, nullptr);
  }
  CpuWatchdog(const CpuWatchdog&) = delete;
  CpuWatchdog& operator=(const CpuWatchdog&) = delete;

 private:
  static inline const char* message_ = "";
  struct sigaction old_ {};
  timer_t timer_{};
};

// Ten minutes bounds one pass of a tune, not how long its loop plays: a tune too long to
// loop from memory opens its file afresh at every wrap, and so starts a new count.
TEST_F(AudioStream, AStreamedLoopSoundsPastTenMinutesOfPlay) {
  constexpr int kRate = audio::kMinRate;  // mono at the lowest rate: the cheapest decode
  const std::vector<uint8_t> file =
      Ogg(kRate, 1, 2 * kRate, [](int f, int) { return Sine(f, kRate, 300); });
  const std::vector<int16_t> pass = Whole(file);
  const size_t pass_frames = pass.size() / 2;
  ASSERT_GT(pass_frames, size_t{1} << 16);  // too long to be replayed from memory
  const int channel = PlaySound(LoadSound(WriteTemp("long_loop.ogg", file), 1));
  const CpuWatchdog watchdog(
      30,
      "still mixing the looped tune after 30 s of CPU time: a loop whose passes are empty spins\n");
  // A pass at a time, on to ten minutes of play and a few passes more.
  const size_t ten_minutes = static_cast<size_t>(audio::kMaxSeconds) * audio::kRate;
  for (size_t done = 0; done < ten_minutes + 5 * pass_frames; done += pass_frames)
    ASSERT_EQ(MixInPieces(pass_frames), pass) << "from " << done / audio::kRate << " s of play";
  EXPECT_TRUE(ChannelPlaying(channel));
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The game's own tunes, as it plays them: looped, across the wrap.
TEST_F(AudioStream, TheGamesTunesStreamAsTheyDecodeWhole) {
  for (const char* name : {"title.ogg", "music.ogg"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(MORLAVIX_SOURCE_DIR) + "/sounds/" + name;
    const std::vector<int16_t> pass = Whole(ReadAll(path));
    ASSERT_GT(pass.size(), 2u * 44100);
    const int channel = PlaySound(LoadSound(path, 1));
    const size_t frames = pass.size() / 2 + 44100;
    ASSERT_EQ(MixInPieces(frames), Repeated(pass, frames));
    StopChannel(channel);
  }
}

double ProcessCpuSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// A one-shot near its end and an empty loop have nothing left to decode: the decoder thread
// must sleep, not spin on them. Judged by the CPU time the process takes while the test's
// own thread waits.
TEST_F(AudioStream, NothingLeftToDecodeLeavesTheDecoderAsleep) {
  const std::vector<uint8_t> tune =
      Ogg(44100, 1, 20000, [](int f, int) { return Sine(f, 44100, 500); });
  const int once = PlaySound(LoadSound(WriteTemp("once.ogg", tune), 0));
  const std::vector<uint8_t> empty = Ogg(44100, 1, 0, [](int, int) { return 0.0f; });
  const int silent = PlaySound(LoadSound(WriteTemp("empty.ogg", empty), 1));
  MixInPieces(15000);  // the one-shot has decoded its end; 5,000 frames still wait
  ASSERT_TRUE(ChannelPlaying(once));
  ASSERT_TRUE(ChannelPlaying(silent));
  const double cpu_before = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ProcessCpuSeconds() - cpu_before, elapsed / 4);
}

}  // namespace
