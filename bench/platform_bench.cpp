// Costs of the platform calls the game makes every pass: a 23 x 32 cell drawn at 1.4
// (cached and general paths, and off the stage), ImagesCollide, a heads-up line of text, and a
// whole pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "headless.h"
#include "images.h"
#include "platform.h"
#include "raster.h"

namespace {

// Pictures written once as PNG (no alpha, black masked), as the game's strips are.
struct Pictures {
  int strip = 0;       // 12 cells of 23 x 32: an upright oval figure
  int background = 0;  // 640 x 500, opaque

  Pictures() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("morlavix-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    std::vector<uint32_t> cells(23 * 12 * 32, 0xFF000000u);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 23 * 12; ++x) {
        const double dx = (x % 23 - 11) / 10.0, dy = (y - 16) / 15.0;
        if (dx * dx + dy * dy < 1) cells[y * 23 * 12 + x] = 0xFF8040C0u + x;
      }
    }
    std::vector<uint32_t> scene(640 * 500);
    for (size_t i = 0; i < scene.size(); ++i) scene[i] = 0xFF305020u + (i % 640) / 8;
    headless::WritePng(folder + "/strip.png", cells.data(), 23 * 12, 32);
    headless::WritePng(folder + "/background.png", scene.data(), 640, 500);
    strip = LoadAnimImage(folder + "/strip.png", 23, 32, 0, 12, -1);
    background = LoadImage(folder + "/background.png", -1);
    std::filesystem::remove_all(folder);
    if (!strip || !background) std::fprintf(stderr, "%s\n", LoadError().c_str());
  }
};

const Pictures& Loaded() {
  static const Pictures pictures;
  return pictures;
}

void BM_DrawImageCell(benchmark::State& state) {
  const int strip = Loaded().strip;
  SetScale(1.4f, 1.4f);
  int i = 0;
  for (auto _ : state) {
    DrawImage(strip, static_cast<float>(100 + i % 400), static_cast<float>(160 + i % 300), i % 12);
    ++i;
  }
  benchmark::DoNotOptimize(raster::Frame()[0]);
}
BENCHMARK(BM_DrawImageCell);

// The general path, which filters every covered pixel: what the cache saves.
void BM_DrawImageCellFiltered(benchmark::State& state) {
  const images::Image& image = *images::Find(Loaded().strip);
  SetScale(1.4f, 1.4f);
  int i = 0;
  for (auto _ : state) {
    raster::DrawCellFiltered(image, i % 12, static_cast<float>(100 + i % 400),
                             static_cast<float>(160 + i % 300));
    ++i;
  }
  benchmark::DoNotOptimize(raster::Frame()[0]);
}
BENCHMARK(BM_DrawImageCellFiltered);

// A cell off the stage, left or right of it where the walk's crowd waits: turned down
// before any row is walked.
void BM_DrawImageCellOffStage(benchmark::State& state) {
  const int strip = Loaded().strip;
  SetScale(1.4f, 1.4f);
  int i = 0;
  for (auto _ : state) {
    const int x = i % 2 ? 640 + i % 400 : -40 - i % 600;
    DrawImage(strip, static_cast<float>(x), static_cast<float>(160 + i % 300), i % 12);
    ++i;
  }
  benchmark::DoNotOptimize(raster::Frame()[0]);
}
BENCHMARK(BM_DrawImageCellOffStage);

void BM_ImagesCollideApart(benchmark::State& state) {
  const int strip = Loaded().strip;
  SetScale(1.4f, 1.4f);
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImagesCollide(strip, x, 200, 0, strip, 400, 200, 0));
    x = (x + 1) % 300;
  }
}
BENCHMARK(BM_ImagesCollideApart);

// Rectangles that meet while the ovals do not: every pixel of the overlap is compared.
void BM_ImagesCollideNearMiss(benchmark::State& state) {
  const int strip = Loaded().strip;
  SetScale(1.4f, 1.4f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImagesCollide(strip, 100, 200, 0, strip, 127, 237, 0));
  }
}
BENCHMARK(BM_ImagesCollideNearMiss);

void BM_DrawTextHud(benchmark::State& state) {
  SetScale(1.4f, 1.4f);
  for (auto _ : state) {
    DrawText("Tracts left: 10", 10, 10);
    headless::TakeTexts();
  }
  benchmark::DoNotOptimize(raster::Frame()[0]);
}
BENCHMARK(BM_DrawTextHud);

// One pass of the main loop as the game makes it, with no game logic: 100,000 of
// these take this time times 100,000.
void BM_HeadlessPass(benchmark::State& state) {
  const Pictures& pictures = Loaded();
  Graphics(640, 500, 0, 60, 0);
  SetScale(1.4f, 1.4f);
  const int timer = CreateTimer(10);
  int pass = 0;
  for (auto _ : state) {
    Cls();
    for (int key : {80, 77, 90, 38, 40, 39, 37}) KeyDown(key);
    DrawImage(pictures.background, 0, 0, 0);
    for (int e = 0; e < 25; ++e) {
      const float x = static_cast<float>((e * 97 + pass * 3) % 760 - 60);
      ImagesCollide(pictures.strip, static_cast<int>(x), 200 + e * 9, 0, pictures.strip, 300, 300,
                    0);
      DrawImage(pictures.strip, x, static_cast<float>(160 + e * 11), pass % 12);
    }
    WaitTimer(timer);
    DrawText("Score: 42", 10, 10);
    DrawText("Tracts left: 10", 10, 35);
    DrawText("Time left: 19", 10, 60);
    DrawText("High score: 100", 400, 10);
    headless::TakeTexts();
    Flip(-1);
    ++pass;
  }
}
BENCHMARK(BM_HeadlessPass);

}  // namespace
