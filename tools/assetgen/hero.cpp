// The hero: a red jacket and a satchel of tracts, seen from behind, from the
// side and from the front, for the four walking directions of the hero strip.
#include "assets.h"

namespace assetgen {

namespace {

const Palette kHero = {{'S', 0xf2c8a0}, {'s', 0xc8966e}, {'H', 0x2a1c14}, {'h', 0x4a3424},
                       {'T', 0xe8352a}, {'t', 0xa82218}, {'P', 0x363a52}, {'p', 0x262a3c},
                       {'F', 0xf0f0f0}, {'f', 0xb0b0b0}, {'W', 0xffffff}, {'w', 0x8a96aa},
                       {'A', 0xffd23c}, {'B', 0xc08442}, {'b', 0x8a5a26}};

const Grid kBag = {
    ".W.W.",  //
    "BBBBB",  //
    "BbbbB",  //
    "BBBBB",  //
    "BBBBB",  //
    "BBBBB",  //
};

}  // namespace

Figure HeroSide() {
  Figure f;
  f.palette = kHero;
  f.head = {
      "...HHHHH...",  //
      "..HHHHHHHH.",  //
      ".HHHHHHHHHH",  //
      ".HHHHHSSSS.",  //
      ".HHHSSSSkS.",  //
      ".HHssSSSSSS",  //
      ".HHssSSSSS.",  //
      "..HSSSSSSs.",  //
      "...SSSSSS..",  //
      "....SSSS...",  //
      "....sss....",  //
  };
  f.torso = {
      "..TTBTT..",  //
      ".TTTBTTT.",  //
      ".TTTTBTT.",  //
      ".TTTTBTT.",  //
      ".TTTTTBT.",  //
      ".TTTTTBT.",  //
      ".TTTTTTT.",  //
      ".AAAAAAA.",  //
      ".PPPPPPP.",  //
      ".PPPPPPP.",  //
  };
  f.satchel = kBag;
  return f;
}

namespace {

// Front and back: legs and arms as strokes, a lifted foot for each step.
struct FacingParts {
  Grid head, torso;
  int bag_x;
};

const FacingParts kFront = {
    {
        "...HHHHHH...",  //
        "..HHHHHHHH..",  //
        ".HHHHHHHHHH.",  //
        ".HHHHHHHHHH.",  //
        ".HSSSSSSSSH.",  //
        ".SSkSSSSkSS.",  //
        "sSSkSSSSkSSs",  //
        ".SSSSSSSSSS.",  //
        ".SSSSssSSSS.",  //
        "..SSSSSSSS..",  //
        "....ssss....",  //
    },
    {
        "...TTTTTT...",  //
        ".TTBTWWTTTT.",  //
        ".TTTBWWTTTT.",  //
        ".TTTTBWTTTT.",  //
        ".TTTTTBTTTT.",  //
        ".TTTTTABTTT.",  //
        ".TTTTTATBTT.",  //
        ".AAAAAAAABA.",  //
        ".PPPPPPPPPP.",  //
        ".PPPPPPPPPP.",  //
    },
    14,
};

const FacingParts kBack = {
    {
        "...HHHHHH...",  //
        "..HHHHHHHH..",  //
        ".HHHHHHHHHH.",  //
        ".HHHHHHHHHH.",  //
        ".HHHHHHHHHH.",  //
        ".HHHHHHHHHH.",  //
        "sHHHHHHHHHHs",  //
        ".HHHHHHHHHH.",  //
        ".HHHHHHHHHH.",  //
        "..SsSSSSsS..",  //
        "....ssss....",  //
    },
    {
        "...TTTTTT...",  //
        ".TTTTTTTBTT.",  //
        ".TTTTTTBTTT.",  //
        ".TTTTTBTTTT.",  //
        ".TTTTBTTTTT.",  //
        ".TTTBTTTTTT.",  //
        ".TTBTTTTTTT.",  //
        ".AABAAAAAAA.",  //
        ".PPPPPPPPPP.",  //
        ".PPPPPPPPPP.",  //
    },
    3,
};

// Step 0 lifts the left foot, step 2 the right; step 1 stands on both.
Canvas DrawFacing(const FacingParts& parts, int step) {
  Canvas cell(24, 32);
  const Palette& p = kHero;
  int dy = step == 1 ? -1 : 0;
  for (int side = 0; side < 2; ++side) {
    Canvas leg(24, 32);
    float x = side == 0 ? 9.5f : 14.5f;
    bool lifted = (step == 0 && side == 0) || (step == 2 && side == 1);
    float ankle = lifted ? 26.5f : 28.5f;
    Stroke(leg, x, 20.0f + dy, x, ankle, 1.8f, p.colours['P']);
    FillRect(leg, int(x) - 2, int(ankle), 5, 2, p.colours['F']);
    Outline(leg, kInk);
    Blit(cell, leg, 0, 0);
  }
  StampRinged(cell, parts.torso, 6, 11 + dy, p);
  StampRinged(cell, parts.head, 6, 1 + dy, p);
  for (int side = 0; side < 2; ++side) {
    Canvas arm(24, 32);
    float x = side == 0 ? 6.5f : 17.5f, out = side == 0 ? -1.0f : 1.0f;
    // The hand on the side of the lifted foot swings back, a pixel higher.
    bool back = (step == 0 && side == 0) || (step == 2 && side == 1);
    float hand = 19.5f + dy - (back ? 1.0f : 0.0f) + (step != 1 && !back ? 0.5f : 0.0f);
    Stroke(arm, x, 12.5f + dy, x + out, hand, 1.4f, p.colours['T']);
    FillEllipse(arm, x + out + 0.5f, hand + 1.0f, 1.3f, 1.3f, p.colours['S']);
    Outline(arm, kInk);
    Blit(cell, arm, 0, 0);
  }
  StampRinged(cell, kBag, parts.bag_x, 17 + dy, p);
  return cell;
}

}  // namespace

Canvas HeroStrip() {
  Canvas strip(72, 128);
  Figure side = HeroSide();
  // The game shows the left walk as cells 10 and 9 in turn and never cell 11,
  // so the two striding steps go there and the passing step last.
  const int left_steps[3] = {0, 2, 1};
  for (int i = 0; i < 3; ++i) {
    Blit(strip, DrawFacing(kBack, i), i * 24, 0);
    Blit(strip, DrawFigure(side, i, false), i * 24, 32);
    Blit(strip, DrawFacing(kFront, i), i * 24, 64);
    Blit(strip, Mirror(DrawFigure(side, left_steps[i], false)), i * 24 + 1, 96);
  }
  TintClear(strip, kInk);
  return strip;
}

}  // namespace assetgen
