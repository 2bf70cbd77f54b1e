// The steps of the game, grouped as the pass runs them. Each takes the state it changes.
#pragma once

#include <string>

#include "state.h"

// Start-up and title screen.
void StartUp(Game& g);       // window, assets, start values, population, timer, title music
void TitleScreen(Game& g);   // until S is held at its test
void SwitchToPlay(Game& g);  // game music and the drawing scale
void MainRoutine();          // the whole run; never returns

// One pass of the main loop.
enum class PassEnd { kGoOn, kGameOver };
PassEnd Pass(Game& g);

// Steps owned by the pass itself.
void ClearFrame(Game& g);
void RestartMusic(Game& g);
void DrawBackground(Game& g);
void WaitForTick(Game& g);
bool TimeStep(Game& g);  // true: the game-over frame was shown
void TimeCap(Game& g);
void HeadsUpDisplay(Game& g);
void PresentFrame(Game& g);

// Entities: creation, the walk and its five steps.
void CreateEntityList();
void KindStrip(dudes& d);
void StartPlacement(dudes& d, int fixedspeed);  // fixedspeed 0: drawn
void InitialPopulation(Game& g);
void KeysPandM(Game& g);
void EntityWalk(Game& g);
void Recycle(Game& g, dudes& d);
void Animate(dudes& d);
void ContactStep(Game& g, dudes& d);
void Move(dudes& d);
void DrawEntity(dudes& d);

// Raids, run from the contact step.
void CountTract(Game& g);
void RaidOf30Test(Game& g);
void AddRaidOfficer(Game& g);

// The hero.
void HeroStep(Game& g);
void DrawHero(Game& g);

// The car, the pickups and the speed boost.
void CarTest(Game& g);
void PickupSteps(Game& g);
void DrawCarAndPickups(Game& g);

// The high-score file.
void ReadHighScore(Game& g);
void KeyZ(Game& g);
void GameOverWrite(Game& g);
void HighScoreUpdate(Game& g);

// Stops the program naming what is wrong when a load gave nothing.
int Loaded(int handle);
