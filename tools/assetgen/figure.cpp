// The shared side-view walk: joint positions per step, and the layer order
// that keeps the near limbs in front of the body and the far ones behind it.
#include "figure.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

struct Limb {
  float x0, y0, x1, y1, x2, y2;  // hip or shoulder, knee or elbow, ankle or hand
};

// Steps 0, 1, 2. The near leg leads in step 0, so the near arm swings back.
constexpr Limb kNearLeg[kSteps] = {{12, 21, 14, 25, 15.5f, 28.5f},
                                   {11, 20, 11.5f, 24.5f, 11, 28.5f},
                                   {10, 21, 9, 25, 6.5f, 28.5f}};
constexpr Limb kFarLeg[kSteps] = {{10, 21, 9, 25, 6.5f, 28.5f},
                                  {11, 20, 12.5f, 24, 11.5f, 27.5f},
                                  {12, 21, 14, 25, 15.5f, 28.5f}};
constexpr Limb kNearArm[kSteps] = {{11, 13, 9.5f, 16.5f, 7.5f, 19.5f},
                                   {11, 12, 11, 16, 11.5f, 19},
                                   {11, 13, 12.5f, 16.5f, 15, 19}};
constexpr Limb kFarArm[kSteps] = {
    {11, 13, 12.5f, 16.5f, 15, 19}, {11, 12, 11, 16, 11, 19}, {11, 13, 9.5f, 16.5f, 7.5f, 19.5f}};
// The near arm raised, offering the tract ahead at chest height.
constexpr Limb kOfferingArm = {11, 13, 13, 17, 16.5f, 16};
// The body rises a pixel while the legs pass each other.
constexpr int kBob[kSteps] = {0, -1, 0};

Rgba Key(const Figure& f, char key) { return f.palette.colours[size_t(key)]; }

void DrawLeg(Canvas& cell, const Figure& f, const Limb& l, bool near) {
  Canvas layer(cell.width, cell.height);
  Rgba wear = Key(f, near ? 'P' : 'p');
  Stroke(layer, l.x0, l.y0, l.x1, l.y1, f.limb, wear);
  Stroke(layer, l.x1, l.y1, l.x2, l.y2, f.limb * 0.9f, wear);
  // The shoe points ahead of the ankle.
  Rgba shoe = Key(f, near ? 'F' : 'f');
  int ax = int(std::floor(l.x2)), ay = int(std::floor(l.y2));
  FillRect(layer, ax - 1, ay, 5, 2, shoe);
  Outline(layer, kInk);
  Blit(cell, layer, 0, 0);
}

void DrawArm(Canvas& cell, const Figure& f, const Limb& l, bool near, int dy) {
  Rgba sleeve = Key(f, near ? 'T' : 't');
  Rgba skin = Key(f, near ? 'S' : 's');
  Canvas layer(cell.width, cell.height);
  float r = f.limb * 0.85f;
  Stroke(layer, l.x0, l.y0 + dy, l.x1, l.y1 + dy, r, sleeve);
  Stroke(layer, l.x1, l.y1 + dy, l.x2, l.y2 + dy, r * 0.9f, f.bare_forearms ? skin : sleeve);
  FillEllipse(layer, l.x2 + 0.5f, l.y2 + dy + 0.5f, 1.3f, 1.3f, skin);
  Outline(layer, kInk);
  Blit(cell, layer, 0, 0);
}

void DrawTract(Canvas& cell, const Figure& f, int dy) {
  static const Grid kSheet = {"WWWW", "WwwW", "WWWW", "WwwW", "WWWW"};
  StampRinged(cell, kSheet, 16, 12 + dy, f.palette);
}

}  // namespace

void Stroke(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgba colour) {
  float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      float ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= radius * radius) c.Put(x, y, colour);
    }
  }
}

Canvas DrawFigure(const Figure& f, int step, bool tract) {
  Canvas cell(23, 32);
  int dy = kBob[step];
  DrawArm(cell, f, kFarArm[tract ? 1 : step], false, dy);
  DrawLeg(cell, f, kFarLeg[step], false);
  DrawLeg(cell, f, kNearLeg[step], true);
  StampRinged(cell, f.torso, 7, 11 + dy, f.palette);
  if (!f.skirt.empty()) StampRinged(cell, f.skirt, 6, 18 + dy, f.palette);
  StampRinged(cell, f.head, 6, 1 + dy, f.palette);
  if (!f.satchel.empty()) StampRinged(cell, f.satchel, 5, 16 + dy, f.palette);
  if (tract) {
    DrawTract(cell, f, dy);
    DrawArm(cell, f, kOfferingArm, true, dy);
  } else {
    DrawArm(cell, f, kNearArm[step], true, dy);
  }
  TintClear(cell, kInk);
  return cell;
}

Canvas KindStrip(const Figure& f) {
  Canvas strip(69, 128);
  for (int cell = 0; cell < 12; ++cell) {
    bool tract = (cell / 3) % 2 == 1;
    Canvas art = DrawFigure(f, cell % 3, tract);
    if (cell >= 6) art = Mirror(art);
    Blit(strip, art, (cell % 3) * 23, (cell / 3) * 32);
  }
  TintClear(strip, kInk);
  return strip;
}

}  // namespace assetgen
