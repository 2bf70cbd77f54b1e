// The hero: the arrow keys move and animate it within its bounds; it is drawn after the tick.
#include "game.h"
#include "platform.h"

void HeroStep(Game& g) {
  // Each key acts on what the keys before it left, so held pairs combine.
  if (KeyDown(kKeyUp)) {
    g.frame = g.frame + 1;
    if (g.frame > 2) g.frame = 0;
    g.y = g.y - 5 - g.quickmovement;
    if (g.y < 160) g.y = 160;
  }
  if (KeyDown(kKeyDown)) {
    g.frame = g.frame + 1;
    if (g.frame > 8) g.frame = 6;
    if (g.frame < 6) g.frame = 6;
    g.y = g.y + 5 + g.quickmovement;
    if (g.y > 460) g.y = 460;
  }
  if (KeyDown(kKeyRight)) {
    // No lower clamp: coming from cell 0 or 1 the walk shows up cells first.
    g.frame = g.frame + 1;
    if (g.frame > 5) g.frame = 3;
    g.x = g.x + 5 + g.quickmovement;
    if (g.x > 615) g.x = 615;
  }
  if (KeyDown(kKeyLeft)) {
    // Clamped before the increment, so the walk alternates 10 and 9; 11 never shows.
    if (g.frame < 9) g.frame = 9;
    if (g.frame > 11) g.frame = 9;
    g.frame = g.frame + 1;
    if (g.frame == 11) g.frame = 9;
    g.x = g.x - 5 - g.quickmovement;
    if (g.x < 2) g.x = 2;
  }
}

void DrawHero(Game& g) {
  DrawImage(g.img_hero, static_cast<float>(g.x), static_cast<float>(g.y), g.frame);
}
