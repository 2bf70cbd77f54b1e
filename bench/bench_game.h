// The real game started once per benchmark process on the headless back end, with the
// real assets, and populations of any size made by the game's own creation steps.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game.h"
#include "headless.h"
#include "platform.h"

namespace bench {

// A scratch folder that borrows the assets and holds a high-score file of 0, removed
// again when the process ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::create_directory_symlink(fs::path(MORLAVIX_SOURCE_DIR) / "graphics", dir_ / "graphics");
    fs::create_directory_symlink(fs::path(MORLAVIX_SOURCE_DIR) / "sounds", dir_ / "sounds");
    std::ofstream(dir_ / "highscore.dat", std::ios::binary).write("\0\0", 2);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// The game started in its own scratch folder, up to the first pass of play.
class Stage {
 public:
  Stage() : folder_("morlavix-bench-game") {
    std::filesystem::current_path(folder_.Path());
    headless::SetKey(kKeyS, true);
    StartUp(started_);
    TitleScreen(started_);
    SwitchToPlay(started_);
    headless::SetKey(kKeyS, false);
    // Every kind strip decoded now rather than inside a measured pass.
    for (int kind = 1; kind <= 5; ++kind) {
      dudes probe{};
      probe.kind = kind;
      KindStrip(probe);
    }
    headless::TakeTexts();
    headless::TakeSounds();
  }

  // The state as play begins, EntityList aside.
  const Game& Started() const { return started_; }

 private:
  ScratchFolder folder_;
  Game started_{};
};

inline const Stage& GameStage() {
  static const Stage stage;
  return stage;
}

// One entity made as the initial population makes one: a random kind and direction,
// receptive, its kind strip, then the start placement with the speed drawn.
inline void CreateEntity() {
  dudes* d = dudes::New();
  d->kind = Rand(1, 5);
  d->warned = 0;
  d->gotit = 0;
  d->direction = Rand(1, 2);
  d->receptive = 1;
  KindStrip(*d);
  StartPlacement(*d, 0);
}

// The game as play begins, with `count` entities as start placement leaves them.
inline Game Populated(int count) {
  Game g = GameStage().Started();
  EntityList.clear();
  for (int i = 0; i < count; ++i) CreateEntity();
  // Another benchmark may have started a timer of its own; the game's is the live one again.
  g.timer = CreateTimer(10.0f);
  SetScale(1.4f, 1.4f);
  return g;
}

// Walks the population for `passes` passes with the walk's own steps but no drawing and
// no contacts, so it spreads over the walking range as a long game spreads it.
inline void WalkWithoutDrawing(Game& g, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    for (dudes& d : EntityList) {
      Recycle(g, d);
      Animate(d);
      Move(d);
    }
  }
}

// The game with `count` entities walked for 2,000 passes: about half of them on the stage.
// Made once per size and copied back for every run, as the benchmark library runs a
// benchmark several times over.
inline Game Walked(int count) {
  struct Snapshot {
    Game g;
    std::deque<dudes> entities;
  };
  static std::map<int, Snapshot> made;
  auto found = made.find(count);
  if (found == made.end()) {
    Game g = Populated(count);
    WalkWithoutDrawing(g, 2000);
    found = made.emplace(count, Snapshot{g, EntityList}).first;
  }
  EntityList = found->second.entities;
  Game g = found->second.g;
  g.timer = CreateTimer(10.0f);
  return g;
}

// Entities whose sprite reaches into the 640 x 500 stage.
inline int OnStage() {
  int count = 0;
  for (const dudes& d : EntityList) count += d.x > -33.0f && d.x < 640.0f;
  return count;
}

// The game's clock never runs out while it is measured.
inline void TopUpTime(Game& g) { g.timeremaining = 1000; }

// What the headless back end keeps of each pass, dropped as the replay tool drops it.
inline void DropRecords() {
  headless::TakeTexts();
  headless::TakeSounds();
}

}  // namespace bench
