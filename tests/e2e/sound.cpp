// e2e-sound: checks what SDL's disk audio driver captured from a run (raw s16 stereo at
// 44100 Hz) against the game's own decoding of its sounds: the title music, then the game
// music, then one effect mixed into the game music within a given span of the capture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio.h"
#include "sound_decode.h"

namespace {

constexpr int kRate = audio::kRate;
constexpr int kBlock = kRate / 100;     // 10 ms
constexpr int kWindow = 2048;           // frames compared to find where a sound starts
constexpr double kSameShape = 0.99;     // normalised correlation of a sound with itself, in a mix
constexpr double kFollowsShare = 0.01;  // residual energy a block may keep and still follow
constexpr double kEffectFloor = 300;    // residual RMS that counts as something mixed in

using Signal = std::vector<double>;  // one channel; the game's sounds are mono

// The left channel of interleaved s16 stereo.
Signal Left(const std::vector<int16_t>& stereo) {
  Signal out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[i * 2];
  return out;
}

bool ReadCapture(const std::string& file, Signal* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<unsigned char>(bytes[i * 2]) |
                                      (static_cast<unsigned char>(bytes[i * 2 + 1]) << 8));
  *out = Left(samples);
  return true;
}

bool Decode(const std::string& file, Signal* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "e2e-sound: cannot read %s\n", file.c_str());
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::vector<int16_t> stereo;
  const std::string error = audio::DecodeSound(bytes, &stereo);
  if (!error.empty()) {
    std::fprintf(stderr, "e2e-sound: %s: %s\n", file.c_str(), error.c_str());
    return false;
  }
  *out = Left(stereo);
  return true;
}

struct Match {
  long offset = -1;  // where the sound's first frame lands in the capture
  double gain = 0;   // capture / sound over the compared window
  double shape = 0;  // normalised correlation there, 1 for a perfect copy
};

// Where `sound` starts in `signal`, looking at offsets first..last: the best normalised
// correlation over a window taken where the sound is clearly audible.
Match Locate(const Signal& signal, const Signal& sound, long first, long last) {
  size_t audible = 0;
  while (audible < sound.size() && std::fabs(sound[audible]) < 2000) ++audible;
  Match best;
  if (audible + kWindow > sound.size()) return best;
  double sound_energy = 0;
  for (int i = 0; i < kWindow; ++i) sound_energy += sound[audible + i] * sound[audible + i];
  for (long offset = std::max(first, 0L); offset <= last; ++offset) {
    const size_t at = static_cast<size_t>(offset) + audible;
    if (at + kWindow > signal.size()) break;
    double dot = 0, energy = 0;
    for (int i = 0; i < kWindow; ++i) {
      dot += signal[at + i] * sound[audible + i];
      energy += signal[at + i] * signal[at + i];
    }
    const double shape = energy > 0 ? dot / std::sqrt(energy * sound_energy) : 0;
    if (shape > best.shape) best = {offset, dot / sound_energy, shape};
  }
  return best;
}

// What is left of the signal from `match` on once the (looping) sound is taken out.
Signal Residual(const Signal& signal, const Signal& sound, const Match& match) {
  Signal out(signal.size() - static_cast<size_t>(match.offset));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = signal[match.offset + i] - match.gain * sound[i % sound.size()];
  return out;
}

double Rms(const Signal& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < s.size(); ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// How many frames from `match` on the signal still carries the sound, block by block.
long Follows(const Signal& signal, const Signal& sound, const Match& match) {
  const Signal rest = Residual(signal, sound, match);
  size_t frames = 0;
  for (; frames + kBlock <= rest.size() && frames + kBlock <= sound.size(); frames += kBlock) {
    const double carried = Rms(sound, frames, kBlock) * match.gain;
    if (Rms(rest, frames, kBlock) > std::sqrt(kFollowsShare) * carried + 2) break;
  }
  return static_cast<long>(frames);
}

double Seconds(long frames) { return static_cast<double>(frames) / kRate; }

// The first frame from `from` on that is not silent. The capture is silent before the first
// sound and while the game music loads, however long that takes: sounds start there, not at
// any time a loaded machine could stretch.
long FirstSound(const Signal& signal, long from) {
  for (size_t i = static_cast<size_t>(std::max(from, 0L)); i < signal.size(); ++i)
    if (signal[i] != 0) return static_cast<long>(i);
  return -1;
}

// A sound that starts at the first frame that is not silent, give or take its own quiet start.
Match LocateAt(const Signal& signal, const Signal& sound, long sounding) {
  if (sounding < 0) return Match{};
  return Locate(signal, sound, sounding - kRate / 2, sounding);
}

int Fail(const char* what) {
  std::fprintf(stderr, "e2e-sound: %s\n", what);
  return 1;
}

struct Expected {
  std::string effect;        // file name, for the messages
  long first = 0, last = 0;  // the capture frames between which the effect must start
};

// The first block after the game music starts where something else is mixed in.
int CheckEffect(const Signal& capture, const Signal& music, const Signal& effect,
                const Match& music_at, const Expected& expected) {
  const Signal rest = Residual(capture, music, music_at);
  size_t onset = 0;
  while (onset + kBlock <= rest.size() && Rms(rest, onset, kBlock) < kEffectFloor) onset += kBlock;
  if (onset + kBlock > rest.size()) return Fail("nothing is mixed into the game music");
  std::printf("something is mixed into the game music %.2f s after it starts\n", Seconds(onset));
  const long back = static_cast<long>(onset) - kRate / 20;
  const Match heard = Locate(rest, effect, back, static_cast<long>(onset) + kBlock);
  std::printf("compared with %s: correlation %.3f, gain %.2f\n", expected.effect.c_str(),
              heard.shape, heard.gain);
  if (heard.shape < 0.9) return Fail("what is mixed in is not that effect");
  const long at = music_at.offset + heard.offset;
  std::printf("%s starts at %.3f s of the capture\n", expected.effect.c_str(), Seconds(at));
  if (at < expected.first || at > expected.last) {
    std::fprintf(stderr, "e2e-sound: expected %s to start between %.3f s and %.3f s\n",
                 expected.effect.c_str(), Seconds(expected.first), Seconds(expected.last));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: e2e-sound CAPTURE GAME_DIR EFFECT FIRST_FRAME LAST_FRAME\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // in step with stderr in the check's log
  const std::string dir = argv[2];
  const Expected expected{argv[3], std::atol(argv[4]), std::atol(argv[5])};
  Signal capture, title, music, effect;
  if (!ReadCapture(argv[1], &capture)) return Fail("cannot read the capture");
  if (!Decode(dir + "/sounds/title.ogg", &title) || !Decode(dir + "/sounds/music.ogg", &music) ||
      !Decode(dir + "/" + expected.effect, &effect))
    return 2;
  std::printf("capture: %.2f s\n", Seconds(static_cast<long>(capture.size())));

  const Match title_at = LocateAt(capture, title, FirstSound(capture, 0));
  if (title_at.shape < kSameShape) return Fail("the first sound captured is not the title music");
  const long title_frames = Follows(capture, title, title_at);
  std::printf("title music: from %.2f s for %.2f s\n", Seconds(title_at.offset),
              Seconds(title_frames));
  if (title_frames < kRate) return Fail("the title music stops within 1 s");
  const double level = 20 * std::log10(Rms(capture, title_at.offset, title_frames) / 32768);
  std::printf("title screen level: %.1f dBFS\n", level);
  if (level < -40) return Fail("the title screen is silent");

  const long title_end = title_at.offset + title_frames;
  // The title music stops within the block where it is last followed.
  const Match music_at = LocateAt(capture, music, FirstSound(capture, title_end + kBlock));
  if (music_at.shape < kSameShape) return Fail("the game music does not follow the title music");
  std::printf("game music: from %.2f s\n", Seconds(music_at.offset));
  return CheckEffect(capture, music, effect, music_at, expected);
}
