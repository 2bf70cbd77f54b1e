// A started game on the headless back end, in a scratch folder that borrows the assets,
// with helpers to stage entities and keys for one step or one pass.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game.h"
#include "headless.h"
#include "platform.h"
#include "random.h"

// A fresh folder under the system temp folder that borrows the assets.
inline std::filesystem::path MakeGameFolder() {
  namespace fs = std::filesystem;
  static int counter = 0;
  const fs::path dir = fs::temp_directory_path() / ("morlavix-game-" + std::to_string(getpid()) +
                                                    "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_directory_symlink(fs::path(MORLAVIX_SOURCE_DIR) / "graphics", dir / "graphics");
  fs::create_directory_symlink(fs::path(MORLAVIX_SOURCE_DIR) / "sounds", dir / "sounds");
  return dir;
}

// The game's folder as the working directory, the generator at its start and no key held;
// the game itself is not started.
class GameFolderTest : public ::testing::Test {
 public:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = MakeGameFolder();
    std::filesystem::current_path(dir_);
    SetRandState(4660);
    ReleaseKeys();
  }

  void TearDown() override {
    headless::OnPresent(nullptr);
    ReleaseKeys();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  static void ReleaseKeys() {
    for (int k : {37, 38, 39, 40, 77, 80, 83, 90}) headless::SetKey(k, false);
  }

 private:
  std::filesystem::path home_, dir_;
};

// A started game, past the title screen, before its first pass.
class GameTest : public GameFolderTest {
 public:
  void SetUp() override {
    GameFolderTest::SetUp();
    headless::SetKey(kKeyS, true);
    g = Game{};
    StartUp(g);
    TitleScreen(g);
    SwitchToPlay(g);
    headless::SetKey(kKeyS, false);
    headless::TakeTexts();
    headless::TakeSounds();
  }

  static void Hold(std::initializer_list<int> keys) {
    ReleaseKeys();
    for (int k : keys) headless::SetKey(k, true);
  }

  // Replaces the population with one entity, with its strip loaded.
  dudes& Only(int kind, int direction, float x, float y, int speed) {
    EntityList.clear();
    return Add(kind, direction, x, y, speed);
  }

  dudes& Add(int kind, int direction, float x, float y, int speed) {
    dudes* d = dudes::New();
    d->kind = kind;
    d->direction = direction;
    KindStrip(*d);
    d->x = x;
    d->y = y;
    d->speed = speed;
    d->receptive = 1;
    return *d;
  }

  // Generator steps between two states (each Rand or Rnd call takes two).
  static int StepsBetween(uint32_t from, uint32_t to) {
    std::minstd_rand step(from);
    for (int n = 0; n < 1000; n++) {
      if (from == to) return n;
      from = static_cast<uint32_t>(step());
    }
    return -1;
  }

  static std::vector<std::string> TextsOf(const std::vector<headless::Text>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.text);
    return out;
  }

  Game g{};
};
