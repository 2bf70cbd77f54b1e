// Oscillators, envelopes, noise and the note renderer of the looping tunes.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "writers.h"

namespace assetgen {

double Triangle(double cycles) {
  // Only the fractional part of the cycle count matters: 0 gives -1, 0.25 gives 0, 0.5 gives 1,
  // and 0.75 gives 0 again.
  double f = cycles - std::floor(cycles);
  return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

double SoftSquare(double cycles, double hardness) {
  // Dividing by tanh(hardness) maps an input of 1 back to 1. A larger hardness flattens the tops
  // toward a square wave.
  return std::tanh(hardness * Sine(cycles)) / std::tanh(hardness);
}

// Note 69 is 440 Hz, and every 12 notes doubles the frequency: note 81 is 880 Hz.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Noise::Next() {
  // This is a 32-bit linear congruential step that wraps through unsigned overflow. The top 24
  // bits divided by 2^23 span [0, 2), which is then shifted to [-1, 1).
  state = state * 1664525u + 1013904223u;
  return double(state >> 8) / 8388608.0 - 1.0;
}

double Envelope(double t, double length, double attack, double decay, double sustain,
                double release) {
  // Outside [0, length) the envelope is silent. It rises linearly over the attack, decays
  // exponentially toward sustain, and fades linearly over the last `release` seconds. With sustain
  // 0.5 and decay 0.2, the level 0.2 s after the attack is 0.5 + 0.5 * e^-1, about 0.68.
  if (t < 0 || t >= length) return 0;
  double level =
      t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  double left = length - t;
  if (left < release) level *= left / release;
  return level;
}

std::vector<float> Normalised(const std::vector<double>& samples, double peak) {
  // Starting from 1e-9 avoids dividing by zero, so silent or empty input stays silent.
  double loudest = 1e-9;
  for (double s : samples) loudest = std::max(loudest, std::fabs(s));
  std::vector<float> out;
  out.reserve(samples.size());
  for (double s : samples) out.push_back(float(s * peak / loudest));
  return out;
}

std::vector<int16_t> ToPcm(const std::vector<double>& samples, double peak) {
  std::vector<int16_t> out;
  // A normalised sample of 1.0 becomes 32767.
  for (float s : Normalised(samples, peak)) out.push_back(int16_t(std::lround(s * 32767.0)));
  return out;
}

double NoteNumber(const std::string& name) {
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // A note name is a letter, an optional '#' and an octave number. "C4" gives 12 * 5 + 0 = 60 and
  // "A4" gives 69; only sharps are read.
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') Die("bad note " + name);
  int note = kSteps[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') note += 1, ++at;
  return 12 * (std::stoi(name.substr(at)) + 1) + note;
}

void AddMelody(Tune& tune, const std::string& text, double beat, Voice voice, double volume) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    // Tokens are NAME/COUNT, where the count is in half beats, so "C4/3" lasts 1.5 beats. The name
    // "-" is a rest that moves the beat on without adding a note. Each note starts where the
    // previous token ended.
    size_t slash = token.find('/');
    if (slash == std::string::npos) Die("bad melody token " + token);
    double length = std::stoi(token.substr(slash + 1)) * 0.5;
    std::string name = token.substr(0, slash);
    if (name != "-") tune.notes.push_back({beat, length, NoteNumber(name), voice, volume});
    beat += length;
  }
}

namespace {

// One sample of a voice, t seconds into a note of `length` seconds.
double Voiced(const Note& n, double t, double length, Noise& noise) {
  double hz = MidiHz(n.pitch);
  switch (n.voice) {
    case Voice::kLead:
      // The lead gets a slight vibrato: a phase wobble of 0.003 cycles at 5.5 Hz.
      return SoftSquare(hz * t + 0.003 * Sine(5.5 * t), 2.2) *
             Envelope(t, length, 0.012, 0.25, 0.55, 0.06);
    case Voice::kBell:
      return (Triangle(hz * t) + 0.25 * Sine(2 * hz * t)) *
             Envelope(t, length, 0.006, 0.3, 0.35, 0.08);
    case Voice::kBass:
      return (0.7 * Triangle(hz * t) + 0.3 * Sine(hz * t)) *
             Envelope(t, length, 0.006, 0.2, 0.6, 0.04);
    case Voice::kPad:
      // The second partial is detuned by 0.3%, so the pad beats slowly against itself.
      return (Sine(hz * t) + Sine(hz * 1.003 * t) + 0.3 * Sine(2 * hz * t)) *
             Envelope(t, length, 0.12, 0.8, 0.7, 0.2);
    case Voice::kKick: {
      // The kick's frequency falls from 120 Hz toward 45 Hz with a 0.035 s time constant. sweep is
      // that frequency integrated over time, so Sine gets the phase in cycles.
      double sweep = 45 * t + (120 - 45) * 0.035 * (1 - std::exp(-t / 0.035));
      return Sine(sweep) * Envelope(t, length, 0.002, 0.09, 0, 0.02);
    }
    case Voice::kSnare:
      return (0.8 * noise.Next() + 0.5 * Sine(185 * t)) * Envelope(t, length, 0.002, 0.05, 0, 0.02);
    case Voice::kHat: {
      double a = noise.Next(), b = noise.Next();
      return 0.5 * (a - b) * Envelope(t, length, 0.001, 0.018, 0, 0.01);
    }
  }
  return 0;
}

// How long a voice sounds, in seconds, for a note written `beats` long.
double Sounding(const Note& n, double seconds_per_beat) {
  // Drums ring for a fixed time whatever their written length; every other voice lasts its written
  // beats.
  switch (n.voice) {
    case Voice::kKick:
      return 0.3;
    case Voice::kSnare:
      return 0.18;
    case Voice::kHat:
      return 0.06;
    default:
      return n.length * seconds_per_beat;
  }
}

}  // namespace

std::vector<double> RenderTune(const Tune& tune, int rate) {
  // The tune is exactly beats * samples_per_beat samples long.
  size_t total = size_t(tune.beats) * tune.samples_per_beat;
  std::vector<double> out(total, 0.0);
  double seconds_per_beat = double(tune.samples_per_beat) / rate;
  for (size_t i = 0; i < tune.notes.size(); ++i) {
    const Note& n = tune.notes[i];
    // Each note's noise is seeded from its index, so a drum hit is the same on every render but
    // differs from the next hit.
    Noise noise{uint32_t(0x9e3779b9u + 7919u * i)};
    size_t start = size_t(std::lround(n.beat * tune.samples_per_beat));
    double length = Sounding(n, seconds_per_beat);
    size_t count = size_t(length * rate);
    // Indexing modulo total wraps any ringing past the end back onto the start, so the tune loops
    // without a break at the seam.
    for (size_t k = 0; k < count; ++k)
      out[(start + k) % total] += n.volume * Voiced(n, double(k) / rate, length, noise);
  }
  return out;
}

}  // namespace assetgen
