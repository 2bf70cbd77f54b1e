// Start-up, the title screen and the switch to play: the first half of the main routine.
#include "game.h"
#include "platform.h"

int Loaded(int handle) {
  if (handle == 0) Fail(LoadError());
  return handle;
}

void StartUp(Game& g) {
  AppTitle("Morlavix");  // before the window opens, so it becomes its caption
  Graphics(640, 500, 0, 60, 0);
  CreateEntityList();
  g.img_receptive = Loaded(LoadImage("graphics/receptive.png", -1));
  g.receptivex = -300;
  g.receptivey = -100;
  g.img_speed = Loaded(LoadImage("graphics/speed.png", -1));
  g.img_powerup = Loaded(LoadImage("graphics/powerup.png", -1));
  g.img_background = Loaded(LoadImage("graphics/background.png", -1));
  g.score = 0;
  g.receptivetime = Rand(100, 500);
  g.timeremaining = 600;
  g.poweruptime = Rand(10, 500);
  g.poweruptime2 = Rand(200, 500);
  g.tractsremaining = 10;
  ReadHighScore(g);
  g.snd_tracted = Loaded(LoadSound("sounds/given.wav", 0));
  g.snd_hurt = Loaded(LoadSound("sounds/hurt.wav", 0));
  g.snd_powerup = Loaded(LoadSound("sounds/powerup.wav", 0));
  g.img_hero = Loaded(LoadAnimImage("graphics/morlavix2.PNG", 24, 32, 0, 12, -1));
  g.img_clock = Loaded(LoadImage("graphics/clock.png", -1));
  g.img_car = Loaded(LoadAnimImage("graphics/twingo.png", 91, 50, 0, 1, -1));
  g.randx = -60;
  g.randy = -60;
  g.randx2 = -60;
  g.randy2 = -60;
  InitialPopulation(g);
  g.timer = CreateTimer(10.0f);
  g.frame = 3;
  g.x = 200;
  g.y = 200;
  g.snd_music = Loaded(LoadSound("sounds/title.ogg", 1));
  g.daplayer = PlaySound(g.snd_music);
  g.img_menu = Loaded(LoadImage("graphics/menu.jpg", -1));
}

void TitleScreen(Game& g) {
  while (!KeyDown(kKeyS)) {
    Cls();
    DrawImage(g.img_menu, 0, 0, 0);
    Flip(-1);
  }
}

void SwitchToPlay(Game& g) {
  StopChannel(g.daplayer);
  // Loaded after the stop: the title music falls silent while this one loads.
  g.snd_music = Loaded(LoadSound("sounds/music.ogg", 1));
  g.daplayer = PlaySound(g.snd_music);
  SetScale(1.4f, 1.4f);
}

void MainRoutine() {
  Game g{};
  StartUp(g);
  TitleScreen(g);
  SwitchToPlay(g);
  while (!AppTerminate()) {
    if (Pass(g) == PassEnd::kGameOver) End();
  }
  End();  // a close request: nothing is stored
}
