// The entity record and list, and the ways entities are made: the initial
// population, keys P and M, with the kind strip and start placement they share.
#include "game.h"
#include "platform.h"

std::deque<dudes> EntityList;

dudes* dudes::New() {
  EntityList.push_back(dudes{});
  return &EntityList.back();
}

void CreateEntityList() { EntityList.clear(); }

void KindStrip(dudes& d) {
  // Kind 4 and 5 skip the officer's number in the file names.
  static constexpr const char* kStrips[] = {"",
                                            "graphics/dude1.png",
                                            "graphics/dude2.png",
                                            "graphics/cop.png",
                                            "graphics/dude3.png",
                                            "graphics/dude4.png"};
  d.img = Loaded(LoadAnimImage(kStrips[d.kind], 23, 32, 0, 12, -1));
}

void StartPlacement(dudes& d, int fixedspeed) {
  if (d.direction == 1) {
    d.x = static_cast<float>(Rand(-600, 0));
    d.speed = fixedspeed != 0 ? fixedspeed : Rand(1, 5);
    d.y = static_cast<float>(Rand(160, 460));
    d.gotit = 0;
  } else {
    d.x = static_cast<float>(Rand(640, 900));
    d.speed = Rand(1, 5);  // a fixed speed is for right-walkers only
    d.y = static_cast<float>(Rand(160, 460));
    d.gotit = 0;
  }
}

void InitialPopulation(Game& g) {
  for (g.number = 0; g.number <= 19; g.number++) {
    g.guys = dudes::New();
    g.guys->kind = Rand(1, 5);
    g.guys->warned = 0;
    g.guys->gotit = 0;
    g.guys->direction = Rand(1, 2);
    g.guys->receptive = 1;  // officers too
    KindStrip(*g.guys);
    StartPlacement(*g.guys, 0);
  }
}

namespace {

// The first steps every key-made entity shares; the draw of its direction is its first.
dudes* NewWalker(Game& g, int kind) {
  g.guys = dudes::New();
  g.guys->kind = kind;
  g.guys->warned = 0;
  g.guys->gotit = 0;
  g.guys->direction = Rand(1, 2);
  return g.guys;
}

}  // namespace

void KeysPandM(Game& g) {
  if (KeyDown(kKeyP)) {
    dudes* officer = NewWalker(g, 3);
    KindStrip(*officer);  // receptive stays 0: this officer refuses tracts
    StartPlacement(*officer, 0);
  }
  if (KeyDown(kKeyM)) {
    dudes* passerby = NewWalker(g, 1);
    passerby->receptive = 1;
    KindStrip(*passerby);
    StartPlacement(*passerby, 0);
  }
}
