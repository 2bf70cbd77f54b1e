// One pass of the main loop in its fixed order, and the steps the pass owns:
// clearing, music, background, the tick, the time budget, the display, presenting.
#include <string>

#include "game.h"
#include "platform.h"

PassEnd Pass(Game& g) {
  ClearFrame(g);      // 1
  RestartMusic(g);    // 2
  KeysPandM(g);       // 3
  KeyZ(g);            // 4
  HeroStep(g);        // 5
  DrawBackground(g);  // 6
  CarTest(g);         // 7
  EntityWalk(g);      // 8
  WaitForTick(g);     // 9
  DrawHero(g);        // 10
  if (TimeStep(g)) {  // 11
    return PassEnd::kGameOver;
  }
  PickupSteps(g);        // 12
  HighScoreUpdate(g);    // 13
  TimeCap(g);            // 14
  HeadsUpDisplay(g);     // 15
  DrawCarAndPickups(g);  // 16
  PresentFrame(g);       // 17
  return PassEnd::kGoOn;
}

void ClearFrame(Game&) { Cls(); }

void RestartMusic(Game& g) {
  // The old channel is neither stopped nor reused.
  if (!ChannelPlaying(g.daplayer)) g.daplayer = PlaySound(g.snd_music);
}

void DrawBackground(Game& g) { DrawImage(g.img_background, 0, 0, 0); }

void WaitForTick(Game& g) { WaitTimer(g.timer); }

bool TimeStep(Game& g) {
  g.timeremaining = g.timeremaining - 1;
  if (g.timeremaining >= 0) return false;  // 0 still plays
  DrawText("Out of time Score: " + std::to_string(g.score), 320, 250);
  GameOverWrite(g);
  Flip(-1);
  Delay(5000);  // takes no events: a close request now is never read
  return true;
}

void TimeCap(Game& g) {
  if (g.timeremaining / 30 > 50) g.timeremaining = 1200;
}

void HeadsUpDisplay(Game& g) {
  DrawText("High Score: " + std::to_string(g.highscore), 0, 460);
  DrawText("Your Score: " + std::to_string(g.score), 450, 460);
  DrawImage(g.img_clock, 0, -10, 0);
  DrawText("Time left: " + std::to_string(g.timeremaining / 30), 40, 0);
  DrawImage(g.img_powerup, 400, -10, 0);
  DrawText("Tracts left: " + std::to_string(g.tractsremaining), 450, 0);
}

void PresentFrame(Game&) { Flip(-1); }
