// Sound synthesis for the effects and the music: oscillators, envelopes,
// our own fixed-seed noise, and a small note renderer for looping tunes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr double kTau = 6.283185307179586;

inline double Sine(double cycles) { return std::sin(kTau * cycles); }
double Triangle(double cycles);
// A square with rounded edges: bright but not harsh.
double SoftSquare(double cycles, double hardness);
double MidiHz(double note);

// White noise in [-1, 1] from a small linear congruential generator.
struct Noise {
  uint32_t state;
  double Next();
};

// Rises over `attack` seconds, decays with time constant `decay` towards
// `sustain`, and falls to exactly 0 over the last `release` seconds of `length`.
double Envelope(double t, double length, double attack, double decay, double sustain,
                double release);

// Scales so the loudest sample reaches `peak` of full scale.
std::vector<int16_t> ToPcm(const std::vector<double>& samples, double peak);
std::vector<float> Normalised(const std::vector<double>& samples, double peak);

// Looping tunes: notes in beats; a note that rings past the end of the loop
// carries on from its start, so the loop point has no seam.
enum class Voice { kLead, kBell, kBass, kPad, kKick, kSnare, kHat };

struct Note {
  double beat, length;
  double pitch;  // MIDI note number; ignored by the drums
  Voice voice;
  double volume;
};

struct Tune {
  int beats;
  int samples_per_beat;
  std::vector<Note> notes;
};

// Adds a melody written as "E5/2 G5/1 -/1 ...": note name and octave (or - for
// a rest) and a length in eighths, starting at `beat`.
void AddMelody(Tune& tune, const std::string& text, double beat, Voice voice, double volume);
double NoteNumber(const std::string& name);  // "C4" is 60, "A4" 69, sharps as "F#4"
std::vector<double> RenderTune(const Tune& tune, int rate);

}  // namespace assetgen
