// The game's state: the main routine's variables in one struct, the entity
// record `dudes` and the one global, `EntityList`.
#pragma once

#include <deque>

// A passer-by or a police officer. Fields keep their order and their names.
struct dudes {
  float x, y;     // top-left corner of the sprite; always whole numbers
  int kind;       // 1, 2, 4, 5 passers-by; 3 a police officer
  int img;        // the kind strip
  int gotit;      // 1 once it has taken a tract
  int warned;     // 1 once this officer has struck; never cleared
  int direction;  // 1 walks right, 2 walks left
  int speed;      // pixels per pass walking right; left-walkers move twice this
  int frame;      // the strip cell shown
  int receptive;  // only 1 accepts a tract

  // Zeroes a new entity, appends it to EntityList and hands it back to be filled.
  static dudes* New();
};

// Every entity in creation order. Only ever appended to: a deque keeps every
// reference valid while raids append during the walk.
extern std::deque<dudes> EntityList;

// The main routine's variables. Handles are ints, 0 for none.
struct Game {
  int img_receptive, receptivex, receptivey;
  int img_speed, img_powerup, img_background;
  int score, receptivetime, timeremaining, poweruptime, poweruptime2, tractsremaining;
  int file_highscore, highscore;
  int snd_tracted, snd_hurt, snd_powerup;
  int img_hero, img_clock, img_car;
  int randx, randy, randx2, randy2;
  dudes* guys;  // the entity being handled
  int timer;
  int frame, x, y;  // the hero
  int snd_music, daplayer, img_menu;
  int quickmovement, receptivecountdown, raid, timetowrite, fastmovementtimer;
  int number, moonter;  // loop counters of the initial population and the raids
  int filetrouble;      // 1 while a high-score write keeps failing: report it once
};

// Windows virtual-key codes the game reads.
enum Key {
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyM = 77,
  kKeyP = 80,
  kKeyS = 83,
  kKeyZ = 90,
};
