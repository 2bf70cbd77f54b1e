// Everything the generator makes, one function per asset or figure.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "figure.h"

namespace assetgen {

// The people: four passers-by and the police officer.
Figure Dude1();
Figure Dude2();
Figure Dude3();
Figure Dude4();
Figure Cop();

Canvas HeroStrip();  // 72 x 128, cells of 24 x 32
Figure HeroSide();   // the hero in profile, for the title picture
Canvas Car();        // 91 x 50
Canvas ReceptiveIcon();
Canvas PowerupIcon();
Canvas SpeedIcon();
Canvas ClockIcon();
Canvas Background();    // 458 x 358, opaque
Canvas TitlePicture();  // 640 x 500

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 44100;
// Peaks as fractions of full scale. The mixer adds what plays and saturates, so the game
// tune and two effects at once must fit: 0.28 + 2 x 0.33, with room left for Vorbis, which
// lifts the tune's peak a few percent. The effects sit a little over the tune; the calm
// title tune has a lower average, so a higher peak makes it about as loud as the game tune.
constexpr double kGameTunePeak = 0.28;
constexpr double kTitleTunePeak = 0.33;
constexpr double kLoudestEffectPeak = 0.33;
std::vector<int16_t> GivenSound();
std::vector<int16_t> HurtSound();
std::vector<int16_t> PowerupSound();
std::vector<float> TitleTune();
std::vector<float> GameTune();

}  // namespace assetgen
