// The two looping tunes: a calm one in C for the title screen and a quicker
// one in A minor for play. Whole bars only, so each loops without a seam.
#include "assets.h"
#include "synth.h"

namespace assetgen {

namespace {

// Bass on beats 1 and 3, a soft chord held through the bar.
void AddChordBar(Tune& tune, int bar, const char* root, const char* third, const char* fifth,
                 bool pumping) {
  // Each bar spans four beats, so bar 3 starts at beat 12; the root's note number `r` is the base
  // for both the bass and the top pad note.
  double b = bar * 4.0, r = NoteNumber(root);
  // A pumping bar plays eight eighth-note bass notes that alternate between the root and the
  // octave above (odd `e` adds 12): "A2" gives 45, 57, 45, 57 and so on. At 0.45 beats each, every
  // note stops just before the next one starts.
  if (pumping) {
    for (int e = 0; e < 8; ++e)
      tune.notes.push_back({b + e * 0.5, 0.45, r + (e % 2 ? 12 : 0), Voice::kBass, 0.5});
  } else {
    // A calm bar puts the root on beat 1 and the fifth (r + 7) on beat 3. At 1.8 beats each,
    // neither note overlaps the other.
    tune.notes.push_back({b, 1.8, r, Voice::kBass, 0.55});
    tune.notes.push_back({b + 2, 1.8, r + 7, Voice::kBass, 0.45});
  }
  // The third and fifth are held for 3.9 beats, so each pad ends just before the next bar's chord.
  for (const char* tone : {third, fifth})
    tune.notes.push_back({b, 3.9, NoteNumber(tone), Voice::kPad, 0.12});
  // The root two octaves up completes the pad, slightly quieter than the other two tones.
  tune.notes.push_back({b, 3.9, r + 24, Voice::kPad, 0.10});
}

// Kicks fall on beats 1 and 3 and optional snares on beats 2 and 4. The drums ignore pitch, so it
// is passed as 0.
void AddDrumBar(Tune& tune, int bar, bool snare, double hat_volume) {
  double b = bar * 4.0;
  tune.notes.push_back({b, 1, 0, Voice::kKick, 0.7});
  tune.notes.push_back({b + 2, 1, 0, Voice::kKick, 0.6});
  if (snare) {
    tune.notes.push_back({b + 1, 1, 0, Voice::kSnare, 0.35});
    tune.notes.push_back({b + 3, 1, 0, Voice::kSnare, 0.35});
  }
  // Hats play on every eighth, with off-beats louder: for a `hat_volume` of 0.16, even eighths get
  // 0.096 and odd eighths get 0.16.
  for (int e = 0; e < 8; ++e)
    tune.notes.push_back({b + e * 0.5, 0.5, 0, Voice::kHat, hat_volume * (e % 2 ? 1 : 0.6)});
}

struct Chord {
  const char *root, *third, *fifth;
};

}  // namespace

// The 64 beats are 16 bars of four beats each, matching the loop below.
std::vector<float> TitleTune() {
  // 105 beats a minute: 25200 samples a beat, 16 bars.
  Tune tune{64, 25200, {}};
  const Chord chords[8] = {{"C3", "E4", "G4"}, {"A2", "C4", "E4"}, {"F2", "A3", "C4"},
                           {"G2", "B3", "D4"}, {"C3", "E4", "G4"}, {"A2", "C4", "E4"},
                           {"D3", "F4", "A4"}, {"G2", "B3", "D4"}};
  for (int bar = 0; bar < 16; ++bar) {
    // Each chord lasts two bars, so the eight chords fill all 16 bars.
    const Chord& c = chords[bar / 2];
    AddChordBar(tune, bar, c.root, c.third, c.fifth, false);
    AddDrumBar(tune, bar, false, 0.12);
  }
  // Melody lengths are in eighths, so "/2" is one beat and "/4" is two; the melody starts at beat
  // 0 together with the chords.
  AddMelody(tune,
            "E5/2 G5/2 C6/2 G5/2 E5/4 D5/2 C5/2 A4/2 C5/2 E5/2 A5/2 G5/4 E5/4 "
            "F5/2 A5/2 C6/2 A5/2 G5/2 F5/2 E5/2 D5/2 D5/2 G5/2 B5/2 D6/2 C6/4 B5/4 "
            "E5/2 G5/2 C6/2 E6/2 D6/2 C6/2 G5/4 A5/2 G5/2 E5/2 C5/2 D5/2 E5/2 A4/4 "
            "F5/2 E5/2 D5/2 F5/2 A5/4 G5/2 F5/2 D5/2 E5/2 F5/2 G5/2 B4/4 D5/4",
            0, Voice::kBell, 0.5);
  // Scaling the rendered loop to its own peak keeps the tune's level fixed regardless of how many
  // notes overlap.
  return Normalised(RenderTune(tune, kMusicRate), kTitleTunePeak);
}

std::vector<float> GameTune() {
  // 140 beats a minute: 18900 samples a beat, 24 bars.
  Tune tune{96, 18900, {}};
  const Chord chords[4] = {
      {"A2", "C4", "E4"}, {"F2", "A3", "C4"}, {"C3", "E4", "G4"}, {"G2", "B3", "D4"}};
  for (int bar = 0; bar < 24; ++bar) {
    // `bar % 4` cycles through the four chords once every four bars, six times over the 24 bars.
    const Chord& c = chords[bar % 4];
    AddChordBar(tune, bar, c.root, c.third, c.fifth, true);
    AddDrumBar(tune, bar, true, 0.16);
  }
  // The lead melody is quieter than the title's bell because it sits over the pumping bass and
  // snare.
  AddMelody(tune,
            "A4/1 C5/1 E5/2 A5/2 E5/2 F5/2 E5/1 D5/1 C5/2 A4/2 G4/1 C5/1 E5/2 G5/2 E5/2 "
            "D5/2 B4/2 G4/4 A4/1 C5/1 E5/2 A5/2 B5/2 C6/2 A5/2 F5/4 E5/2 G5/2 C6/2 G5/2 "
            "B5/3 A5/1 G5/4 "
            "E6/3 D6/1 C6/2 B5/2 A5/3 G5/1 F5/2 A5/2 G5/3 F5/1 E5/2 G5/2 D6/4 B5/4 "
            "C6/2 B5/2 A5/2 E5/2 F5/2 A5/2 C6/2 F6/2 E6/2 C6/2 G5/2 E5/2 D5/2 G5/2 B5/4 "
            "A5/6 -/2 A5/2 G5/2 F5/4 G5/6 -/2 G5/2 A5/2 B5/4 C6/4 B5/2 A5/2 A5/4 G5/2 F5/2 "
            "E5/4 G5/4 B4/2 D5/2 G5/2 B5/2",
            0, Voice::kLead, 0.32);
  return Normalised(RenderTune(tune, kMusicRate), kGameTunePeak);
}

}  // namespace assetgen
