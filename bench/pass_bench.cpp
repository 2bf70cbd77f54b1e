// One whole pass of the real game (every step, the full frame drawn and presented) at
// populations from the start-up twenty to 100,000 entities. A pass has 100 ms.
#include <benchmark/benchmark.h>

#include "bench_game.h"

namespace {

void MeasurePasses(benchmark::State& state, Game& g) {
  const int on_stage = bench::OnStage();
  for (auto _ : state) {
    bench::TopUpTime(g);
    benchmark::DoNotOptimize(Pass(g));
    bench::DropRecords();
  }
  state.counters["entities"] = static_cast<double>(EntityList.size());
  state.counters["on_stage"] = on_stage;
}

// Straight from the start placement: right-walkers wait left of the stage, left-walkers
// right of it, so few are drawn yet.
void BM_PassAsPlaced(benchmark::State& state) {
  Game g = bench::Populated(static_cast<int>(state.range(0)));
  MeasurePasses(state, g);
}
BENCHMARK(BM_PassAsPlaced)
    ->Arg(20)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// After 2,000 passes of walking, the spread a long game reaches: about half the population
// is on the stage, drawn and near enough to the hero to be tested pixel by pixel.
void BM_Pass(benchmark::State& state) {
  Game g = bench::Walked(static_cast<int>(state.range(0)));
  MeasurePasses(state, g);
}
BENCHMARK(BM_Pass)->Arg(20)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The contact test on the real strips when the hero stands on an entity: the first common
// opaque pixel ends it. (Rectangles apart and a near miss: platform_bench.cpp.)
void BM_ImagesCollideOverlap(benchmark::State& state) {
  const Game g = bench::Populated(0);
  dudes cop{};
  cop.kind = 3;
  KindStrip(cop);
  if (!ImagesCollide(cop.img, g.x + 4, g.y + 6, 0, g.img_hero, g.x, g.y, 0)) {
    state.SkipWithError("the pair does not overlap");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImagesCollide(cop.img, g.x + 4, g.y + 6, 0, g.img_hero, g.x, g.y, 0));
  }
}
BENCHMARK(BM_ImagesCollideOverlap);

}  // namespace
