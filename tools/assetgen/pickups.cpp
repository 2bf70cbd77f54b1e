// The three pickups and the clock of the heads-up display: icons of at most
// 32 x 32, so that a parked one stays out of sight and out of reach. The clock
// is 28 wide, so that enlarged it ends before the time text beside it. The
// display draws the clock and the tract bundle at y -10, where their rows 0 to
// 6 fall above the stage, so both keep those rows clear.
#include <cmath>

#include "assets.h"

namespace assetgen {

namespace {

// Each shape is drawn on its own layer and ringed in ink before it is laid down.
void Ringed(Canvas& icon, const Canvas& layer) {
  Canvas ringed = layer;
  Outline(ringed, kInk);
  Blit(icon, ringed, 0, 0);
}

}  // namespace

Canvas ReceptiveIcon() {
  Canvas icon(30, 28), heart(30, 28);
  Rgba red = Opaque(0xe8304a);
  FillEllipse(heart, 9, 9, 7.5f, 7.5f, red);
  FillEllipse(heart, 21, 9, 7.5f, 7.5f, red);
  FillPolygon(heart, {2.2f, 12, 27.8f, 12, 15, 26.5f}, red);
  Ringed(icon, heart);
  FillEllipse(icon, 8, 7, 2.5f, 2, Opaque(0xffb0bc));
  // A smile, so it reads as a friendly face as well as a heart.
  FillRect(icon, 11, 9, 2, 3, kInk);
  FillRect(icon, 17, 9, 2, 3, kInk);
  for (int x = 10; x <= 19; ++x) {
    float dx = (x - 14.5f) / 5.0f;
    icon.Put(x, int(std::lround(14.5f + 2.5f * (1 - dx * dx))), kInk);
  }
  TintClear(icon, kInk);
  return icon;
}

Canvas PowerupIcon() {
  Canvas icon(32, 28);
  const Rgba paper[3] = {Opaque(0xc8ccd8), Opaque(0xe2e6ee), Opaque(0xffffff)};
  for (int i = 0; i < 3; ++i) {
    Canvas sheet(32, 28);
    float dx = 2.0f * i, dy = -2.0f * i;
    FillPolygon(sheet, {2 + dx, 14 + dy, 24 + dx, 12 + dy, 26 + dx, 25.5f + dy, 4 + dx, 26.5f + dy},
                paper[i]);
    Ringed(icon, sheet);
  }
  Rgba line = Opaque(0x7a86a0);
  for (int k = 0; k < 3; ++k) DrawLine(icon, 10, 13 + 3 * k, 25, 12 + 3 * k, line);
  // The band that ties the bundle.
  Canvas band(32, 28);
  FillPolygon(band, {13, 8, 17, 8, 19, 25, 15, 25}, Opaque(0xd83030));
  Ringed(icon, band);
  TintClear(icon, kInk);
  return icon;
}

Canvas SpeedIcon() {
  Canvas icon(26, 32), bolt(26, 32);
  FillPolygon(bolt, {15, 1.5f, 3, 18, 11, 18, 7, 30.5f, 23, 12, 14.5f, 12, 19, 1.5f},
              Opaque(0xffd030));
  Ringed(icon, bolt);
  FillPolygon(icon, {15, 4, 8, 14, 10, 14, 16, 5}, Opaque(0xfff4b0));
  FillPolygon(icon, {12, 20, 10, 26, 17, 17, 14.5f, 17}, Opaque(0xe8a018));
  TintClear(icon, kInk);
  return icon;
}

Canvas ClockIcon() {
  Canvas icon(28, 28);
  Canvas bells(28, 28);
  FillEllipse(bells, 6, 11, 3.5f, 3, Opaque(0xd8a830));
  FillEllipse(bells, 22, 11, 3.5f, 3, Opaque(0xd8a830));
  Ringed(icon, bells);
  Canvas body(28, 28);
  FillEllipse(body, 14, 17.5f, 9, 9, Opaque(0xd83838));
  Ringed(icon, body);
  FillEllipse(icon, 14, 17.5f, 6.5f, 6.5f, Opaque(0xfbf6e8));
  for (int h = 0; h < 12; h += 3) {
    float a = h * 3.14159265f / 6;
    icon.Put(int(14 + 5 * std::sin(a)), int(17.5f - 5 * std::cos(a)), kInk);
  }
  DrawLine(icon, 14, 17, 14, 13, kInk);
  DrawLine(icon, 14, 17, 17, 19, kInk);
  FillRect(icon, 13, 16, 2, 2, kInk);
  TintClear(icon, kInk);
  return icon;
}

}  // namespace assetgen
