#!/usr/bin/env bash
# `make bench`: every benchmark on one core (memory in a process of its own, so no other
# benchmark's leftovers count), then the figures beside their targets; fails on a miss.
# Usage: scripts/bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
bench=$build/bench/morlavix_bench
if [ ! -x "$bench" ]; then
  echo "bench.sh: no $bench: build first (it needs Google Benchmark)" >&2
  exit 1
fi
core=$(($(nproc) - 1))
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"${pin[@]}" "$bench" --benchmark_filter=-Memory | tee "$out/timings.txt"
"${pin[@]}" "$bench" --benchmark_filter=Memory | tee "$out/memory.txt"

echo
echo "$(nproc) cores; benchmarks pinned to core $core"
awk '
  function ms(value, unit) {
    return unit == "ns" ? value / 1e6 : unit == "us" ? value / 1e3 : unit == "s" ? value * 1e3 : value
  }
  # Counters print with k, M, G for thousands, millions, billions.
  function number(text, times) {
    times = 1
    if (text ~ /k$/) times = 1e3
    if (text ~ /M$/) times = 1e6
    if (text ~ /G$/) times = 1e9
    sub(/[kMG]$/, "", text)
    return text * times
  }
  function report(what, value, unit, ok, target) {
    printf "%-46s %10.3f %-6s %-14s %s\n", what, value, unit, target, ok ? "met" : "MISSED"
    if (!ok) missed++
  }
  /^BM_/ {
    time[$1] = ms($2, $3)
    for (i = 4; i <= NF; i++) if (split($i, pair, "=") == 2) counter[$1, pair[1]] = number(pair[2])
  }
  END {
    m = "BM_MemoryCreateAndRecycle/iterations:1"
    split("BM_Pass/1000 BM_Pass/10000 BM_Pass/100000 BM_StartupToTitleFrame/manual_time " \
          "BM_DrawFrameOurs/20 BM_DrawFrameOurs/1000 BM_DrawFrameOurs/10000 " \
          "BM_DrawFrameSdlSoftware/20 BM_DrawFrameSdlSoftware/1000 " \
          "BM_DrawFrameSdlSoftware/10000 " m, needed, " ")
    for (k in needed) if (!(needed[k] in time)) { print "no figure from " needed[k]; missed++ }
    if (missed) exit 1
    report("pass, 1,000 entities", time["BM_Pass/1000"], "ms", time["BM_Pass/1000"] < 2, "< 2")
    report("pass, 10,000 entities", time["BM_Pass/10000"], "ms", time["BM_Pass/10000"] < 10, "< 10")
    report("pass, 100,000 entities", time["BM_Pass/100000"], "ms", time["BM_Pass/100000"] < 100,
           "< 100")
    startup = time["BM_StartupToTitleFrame/manual_time"]
    report("start-up to the first title frame", startup, "ms", startup < 150, "< 150")
    split("20 1000 10000", sizes, " ")
    for (n = 1; n <= 3; n++) {
      ratio = time["BM_DrawFrameSdlSoftware/" sizes[n]] / time["BM_DrawFrameOurs/" sizes[n]]
      report("frame drawing vs SDL software, " sizes[n] " entities", ratio, "times", ratio >= 5,
             ">= 5")
    }
    report("resident bytes per entity", counter[m, "rss_B_per_entity"], "B",
           counter[m, "rss_B_per_entity"] <= 100, "<= 100")
    report("heap bytes per entity", counter[m, "heap_B_per_entity"], "B",
           counter[m, "heap_B_per_entity"] <= 100, "<= 100")
    # Noise: well under a byte a recycle, whatever the count.
    per = counter[m, "rss_recycles_B"] / counter[m, "recycles"]
    report("resident growth per recycle", per, "B", per < 1, "< 1")
    per = counter[m, "heap_recycles_B"] / counter[m, "recycles"]
    report("heap growth per recycle", per, "B", per < 1, "< 1")
    exit missed > 0
  }
' "$out/timings.txt" "$out/memory.txt"
