// The entity walk: every entity in creation order is recycled, animated,
// tested against the hero, moved and drawn.
#include "game.h"
#include "platform.h"

void EntityWalk(Game& g) {
  if (EntityList.empty()) return;
  // The cursor moves on before the entity is handled: what a raid appends while
  // the list's last entity is handled waits for the next pass.
  std::size_t cursor = 0;
  bool past_end = false;
  while (!past_end) {
    g.guys = &EntityList[cursor];
    cursor++;
    past_end = cursor >= EntityList.size();
    dudes& d = *g.guys;
    Recycle(g, d);
    Animate(d);
    ContactStep(g, d);
    Move(d);
    DrawEntity(d);
  }
}

void Recycle(Game& g, dudes& d) {
  if (!(d.x > 1100.0f || d.x < -700.0f)) return;
  if (g.receptivecountdown >= 1) {
    d.receptive = 1;
  } else if (g.score > 20 && g.score < 50) {
    d.receptive = Rand(1, 2);
  } else if (g.score > 50 && g.score < 70) {
    d.receptive = Rand(1, 4);
  } else if (g.score > 70) {
    d.receptive = Rand(1, 8);
  }  // 20 or less, 50 and 70 keep what the last life gave
  d.kind = Rand(1, 5);
  d.direction = Rand(1, 2);
  KindStrip(d);
  StartPlacement(d, 0);  // warned and frame carry over
}

void Animate(dudes& d) {
  d.frame = d.frame + 1;
  if (d.direction == 2) {
    // Left-walkers step a second cell and move here as well as in Move.
    d.x = d.x - static_cast<float>(d.speed);
    d.frame = d.frame + 1;
    if (d.gotit == 1) {
      if (d.frame > 11) d.frame = 9;
      if (d.frame < 9) d.frame = 9;
    } else {
      if (d.frame > 8) d.frame = 6;
      if (d.frame < 6) d.frame = 6;
    }
  } else if (d.gotit == 1 && d.kind != 3) {
    if (d.frame > 5) d.frame = 3;
    if (d.frame < 3) d.frame = 3;
  } else {
    // Right-walking officers keep the no-tract cells even holding a tract.
    if (d.frame > 2) d.frame = 0;
  }
}

void Move(dudes& d) {
  if (d.direction == 1) {
    d.x = d.x + static_cast<float>(d.speed);
  } else {
    d.x = d.x - static_cast<float>(d.speed);
  }
}

void DrawEntity(dudes& d) { DrawImage(d.img, d.x, d.y, d.frame); }
