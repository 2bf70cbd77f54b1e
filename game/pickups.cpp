// The car refills an empty stock; three pickups wait, appear, pay out and re-arm;
// the speed boost counts down.
#include "game.h"
#include "platform.h"

namespace {

bool TouchesHero(Game& g, int image, int x, int y) {
  return ImagesCollide(image, x, y, 0, g.img_hero, g.x, g.y, 0) != 0;
}

// Collections at a band's edge (50, 80) join the band above, so the pickup comes back.
int ReceptiveRearm(int score) {
  if (score < 50) return Rand(100, 500);
  if (score < 80) return Rand(300, 800);
  return Rand(500, 1000);
}

int BundleRearm(int score) {
  if (score < 50) return Rand(20, 500);
  if (score < 70) return Rand(200, 600);
  return Rand(500, 1000);
}

void ReceptiveCountdown(Game& g) {
  if (g.receptivetime > 1 && g.score > 20) {
    g.receptivetime = g.receptivetime - 1;
    g.receptivex = -400;
  } else if (g.receptivetime == 1) {
    g.receptivex = Rand(60, 615);
    g.receptivey = Rand(160, 460);
    g.receptivetime = 0;
  }
}

void ReceptiveContact(Game& g) {
  if (!TouchesHero(g, g.img_receptive, g.receptivex, g.receptivey)) return;
  g.receptivetime = ReceptiveRearm(g.score);
  g.receptivex = -200;
  g.timeremaining = g.timeremaining + 50;
  g.receptivecountdown = 300;
  PlaySound(g.snd_powerup);
}

// The bundle and the speed pickup count down alike, whatever the score.
void Countdown(int& time, int& x, int& y) {
  if (time > 1) {
    time = time - 1;
  } else if (time == 1) {
    time = 0;
    x = Rand(60, 615);
    y = Rand(160, 460);
  }
}

void BundleContact(Game& g) {
  if (!TouchesHero(g, g.img_powerup, g.randx, g.randy)) return;
  g.poweruptime = BundleRearm(g.score);
  g.randx = -200;
  g.timeremaining = g.timeremaining + 100;
  g.tractsremaining = g.tractsremaining + 5;
  PlaySound(g.snd_powerup);
}

void SpeedContact(Game& g) {
  if (!TouchesHero(g, g.img_speed, g.randx2, g.randy2)) return;
  g.poweruptime2 = Rand(20, 500);
  g.randx2 = -200;
  g.timeremaining = g.timeremaining + 50;
  g.fastmovementtimer = 100;
  PlaySound(g.snd_powerup);
}

void SpeedBoostCountdown(Game& g) {
  if (g.fastmovementtimer > 0) {
    g.fastmovementtimer = g.fastmovementtimer - 1;
    g.quickmovement = 3;
  } else {
    g.quickmovement = 0;
  }
}

}  // namespace

void CarTest(Game& g) {
  if (TouchesHero(g, g.img_car, 400, 350) && g.tractsremaining == 0) {
    g.tractsremaining = g.tractsremaining + 10;
    g.timeremaining = g.timeremaining + 30;
    PlaySound(g.snd_powerup);
  }
}

void PickupSteps(Game& g) {
  ReceptiveCountdown(g);
  // Between the countdown and the contact test, so the bonus reaches the
  // recycles of the 300 passes after the collection.
  if (g.receptivecountdown > 0) g.receptivecountdown = g.receptivecountdown - 1;
  ReceptiveContact(g);
  Countdown(g.poweruptime, g.randx, g.randy);
  BundleContact(g);
  Countdown(g.poweruptime2, g.randx2, g.randy2);
  SpeedContact(g);
  SpeedBoostCountdown(g);
}

void DrawCarAndPickups(Game& g) {
  DrawImage(g.img_car, 400, 350, 0);
  DrawImage(g.img_powerup, static_cast<float>(g.randx), static_cast<float>(g.randy), 0);
  DrawImage(g.img_speed, static_cast<float>(g.randx2), static_cast<float>(g.randy2), 0);
  DrawImage(g.img_receptive, static_cast<float>(g.receptivex), static_cast<float>(g.receptivey), 0);
}
