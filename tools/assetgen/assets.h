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
std::vector<int16_t> GivenSound();
std::vector<int16_t> HurtSound();
std::vector<int16_t> PowerupSound();
std::vector<float> TitleTune();
std::vector<float> GameTune();

}  // namespace assetgen
