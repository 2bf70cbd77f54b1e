// The three sound effects: a chime for a tract taken, a low thud for an
// officer's strike, a rising arpeggio for a pickup or the car.
#include <cmath>

#include "assets.h"
#include "synth.h"

namespace assetgen {

namespace {

std::vector<double> Silence(double seconds) {
  return std::vector<double>(size_t(seconds * kEffectRate), 0.0);
}

// A soft bell: a few harmonics that die away faster the higher they are.
void AddBell(std::vector<double>& out, double start, double hz, double volume) {
  const double partials[3][2] = {{1, 1.0}, {2, 0.35}, {3, 0.12}};
  size_t from = size_t(start * kEffectRate);
  double length = double(out.size() - from) / kEffectRate;
  for (size_t i = from; i < out.size(); ++i) {
    double t = double(i - from) / kEffectRate, s = 0;
    for (const auto& p : partials) s += p[1] * Sine(p[0] * hz * t) * std::exp(-t * (5 + 4 * p[0]));
    out[i] += volume * s * Envelope(t, length, 0.008, 10, 1, 0.03);
  }
}

}  // namespace

std::vector<int16_t> GivenSound() {
  std::vector<double> out = Silence(0.45);
  AddBell(out, 0.0, MidiHz(NoteNumber("E6")), 0.8);
  AddBell(out, 0.09, MidiHz(NoteNumber("B6")), 0.7);
  return ToPcm(out, kLoudestEffectPeak - 0.02);
}

std::vector<int16_t> HurtSound() {
  std::vector<double> out = Silence(0.35);
  Noise noise{0x2545f491u};
  double phase = 0, rumble = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kEffectRate, length = double(out.size()) / kEffectRate;
    // The thud falls from 150 Hz to 50 Hz; a rounded buzz at 80 Hz rides on it.
    phase += (50 + 100 * std::exp(-t / 0.05)) / kEffectRate;
    rumble = 0.97 * rumble + 0.03 * noise.Next();
    double thud = Sine(phase) * Envelope(t, length, 0.004, 0.08, 0, 0.03);
    double buzz = SoftSquare(80 * t, 3.0) * Envelope(t, length, 0.01, 0.12, 0.15, 0.08);
    out[i] = thud + 0.35 * buzz + 1.5 * rumble * Envelope(t, length, 0.003, 0.04, 0, 0.02);
  }
  return ToPcm(out, kLoudestEffectPeak);
}

std::vector<int16_t> PowerupSound() {
  std::vector<double> out = Silence(0.5);
  const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
  for (int k = 0; k < 5; ++k) {
    size_t from = size_t(k * 0.075 * kEffectRate);
    double hz = MidiHz(NoteNumber(notes[k])), length = (k == 4 ? 0.2 : 0.12);
    for (size_t i = from; i < out.size() && i < from + size_t(length * kEffectRate); ++i) {
      double t = double(i - from) / kEffectRate;
      double tone = 0.6 * Triangle(hz * t) + 0.4 * SoftSquare(hz * t, 1.5);
      out[i] += tone * Envelope(t, length, 0.004, 0.08, 0.3, 0.03);
    }
  }
  return ToPcm(out, kLoudestEffectPeak - 0.04);
}

}  // namespace assetgen
