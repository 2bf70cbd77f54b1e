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

class GameTest : public ::testing::Test {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("morlavix-game-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::create_directory_symlink(fs::path(MORLAVIX_SOURCE_DIR) / "graphics", dir_ / "graphics");
    fs::create_directory_symlink(fs::path(MORLAVIX_SOURCE_DIR) / "sounds", dir_ / "sounds");
    fs::current_path(dir_);
    SetRandState(4660);
    ReleaseKeys();
    headless::SetKey(kKeyS, true);
    g = Game{};
    StartUp(g);
    TitleScreen(g);
    SwitchToPlay(g);
    headless::SetKey(kKeyS, false);
    headless::TakeTexts();
    headless::TakeSounds();
  }

  void TearDown() override {
    ReleaseKeys();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  static void ReleaseKeys() {
    for (int k : {37, 38, 39, 40, 77, 80, 83, 90}) headless::SetKey(k, false);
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

 private:
  std::filesystem::path home_, dir_;
  static inline int counter_ = 0;
};
