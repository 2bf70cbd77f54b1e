// The hero meets an entity: the strike, the tract hand-out, the refusals, and
// the raids that handing out tracts brings.
#include "game.h"
#include "platform.h"

void ContactStep(Game& g, dudes& d) {
  // Cell 0 of both strips decides contact, whatever cells are drawn.
  if (!ImagesCollide(d.img, static_cast<int>(d.x), static_cast<int>(d.y), 0, g.img_hero, g.x, g.y,
                     0)) {
    return;
  }
  if (d.kind == 3 && d.warned == 0 && g.tractsremaining > 0) {
    g.tractsremaining = 0;
    g.timeremaining = g.timeremaining - 300;
    PlaySound(g.snd_hurt);
    d.warned = 1;
    return;
  }
  if (g.tractsremaining > 0) {
    if (d.gotit == 0 && d.receptive == 1) {
      g.tractsremaining = g.tractsremaining - 1;
      g.timeremaining = g.timeremaining + 5;
      PlaySound(g.snd_tracted);
      d.gotit = 1;
      DrawText("THANKS!", d.x, d.y);
      g.score = g.score + 1;
      CountTract(g);
    } else if (d.receptive != 1) {
      DrawText("No!", d.x, d.y);
    }  // a receptive entity already holding a tract: nothing
    RaidOf30Test(g);
  } else {
    DrawText("You have no more tracts", 320, 250);
  }
}

void CountTract(Game& g) {
  g.raid = g.raid + 1;
  if (g.raid != 30) return;
  // The counter's draw comes before any officer's.
  g.raid = static_cast<int>(Rnd(1.0, 15.0));
  for (g.moonter = 1; g.moonter <= 15; g.moonter++) AddRaidOfficer(g);
}

void RaidOf30Test(Game& g) {
  if (g.score != 100) return;
  g.score = g.score + 1;
  for (g.moonter = 1; g.moonter <= 30; g.moonter++) AddRaidOfficer(g);
}

void AddRaidOfficer(Game& g) {
  g.timeremaining = g.timeremaining + 60;
  g.score = g.score + 1;
  dudes* officer = dudes::New();  // the walked entity stays in g.guys
  officer->kind = 3;
  officer->warned = 0;
  officer->gotit = 0;
  officer->direction = Rand(1, 2);
  KindStrip(*officer);
  StartPlacement(*officer, 7);
}
