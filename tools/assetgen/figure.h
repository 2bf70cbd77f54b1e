// A walking person seen from the side, facing right: head and torso drawn as
// grids, arms and legs as thick strokes between joints, so every figure shares one walk.
#pragma once

#include "canvas.h"
#include "sprite.h"

namespace assetgen {

struct Figure {
  // Keys: S/s skin, H/h hair, T/t top, P/p leg wear, F/f shoes, W/w paper, A/B accents;
  // a lower-case key is the shade, also worn by the far limbs.
  Palette palette;
  Grid head;     // 11 x 11 at (6, 1), neck at the bottom
  Grid torso;    // 9 x 10 at (7, 11), shoulders at the top
  Grid skirt;    // optional, over the hips at (6, 18)
  Grid satchel;  // optional, over the near hip at (5, 16)
  bool bare_forearms = false;
  float limb = 1.6f;  // half the thickness of arms and legs
};

// Walking steps, in cell order: near leg ahead, legs passing, near leg behind.
constexpr int kSteps = 3;

// One 23 x 32 cell, facing right; `tract` holds a tract out in the near hand.
Canvas DrawFigure(const Figure& figure, int step, bool tract);
// 69 x 128: right (0-2), right with a tract (3-5), left (6-8), left with a tract (9-11).
Canvas KindStrip(const Figure& figure);

// Thick stroke from (x0, y0) to (x1, y1), ends rounded.
void Stroke(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba colour);

}  // namespace assetgen
