// Memory as the population grows and recycles: resident size and heap in use after
// 100,000 creations by key P, then after 100,000 recycles. Run it in a process of its own
// (--benchmark_filter=Memory) for resident sizes free of other benchmarks' leftovers.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "bench_game.h"

namespace {

constexpr int kCreations = 100000;
constexpr int kRecycles = 100000;

struct Footprint {
  int64_t resident;  // bytes
  int64_t heap;      // bytes handed out by malloc and not freed
};

Footprint Measure() {
  int64_t pages = 0, resident_pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident_pages;
  const struct mallinfo2 heap = mallinfo2();
  return {resident_pages * sysconf(_SC_PAGESIZE),
          static_cast<int64_t>(heap.uordblks + heap.hblkhd)};
}

// Entities the walk will recycle in the next pass: recycling is its first step.
int DueForRecycling() {
  int count = 0;
  for (const dudes& d : EntityList) count += d.x > 1100.0f || d.x < -700.0f;
  return count;
}

void FullPass(Game& g) {
  bench::TopUpTime(g);
  Pass(g);
  bench::DropRecords();
}

// Recycles with the walk's own steps, then whole passes on top, until `wanted` are done.
int64_t RecycleAtLeast(Game& g, int64_t wanted, int full_passes) {
  int64_t recycled = 0;
  while (recycled < wanted) {
    recycled += DueForRecycling();
    bench::WalkWithoutDrawing(g, 1);
  }
  for (int pass = 0; pass < full_passes; ++pass) {
    recycled += DueForRecycling();
    FullPass(g);
  }
  return recycled;
}

void BM_MemoryCreateAndRecycle(benchmark::State& state) {
  for (auto _ : state) {
    Game g = bench::Populated(20);
    // Every cell drawn and every text once, so what stays after is the entities' own.
    for (int pass = 0; pass < 100; ++pass) FullPass(g);
    malloc_trim(0);
    const Footprint start = Measure();
    headless::SetKey(kKeyP, true);
    for (int i = 0; i < kCreations; ++i) KeysPandM(g);  // the pass's step that P drives
    headless::SetKey(kKeyP, false);
    KeyDown(kKeyP);
    const Footprint created = Measure();
    const int64_t recycled = RecycleAtLeast(g, kRecycles, 50);
    malloc_trim(0);
    const Footprint after = Measure();

    state.counters["entities"] = static_cast<double>(EntityList.size());
    state.counters["recycles"] = static_cast<double>(recycled);
    state.counters["rss_start_MB"] = static_cast<double>(start.resident) / (1 << 20);
    state.counters["rss_created_MB"] = static_cast<double>(created.resident) / (1 << 20);
    state.counters["rss_recycled_MB"] = static_cast<double>(after.resident) / (1 << 20);
    state.counters["rss_B_per_entity"] =
        static_cast<double>(created.resident - start.resident) / kCreations;
    state.counters["heap_B_per_entity"] =
        static_cast<double>(created.heap - start.heap) / kCreations;
    state.counters["rss_recycles_B"] = static_cast<double>(after.resident - created.resident);
    state.counters["heap_recycles_B"] = static_cast<double>(after.heap - created.heap);
    EntityList.clear();
  }
}
BENCHMARK(BM_MemoryCreateAndRecycle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
