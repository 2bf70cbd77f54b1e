#!/usr/bin/env bash
# Short libFuzzer runs of every parser, side by side: fuzz/run.sh FUZZ_BUILD_DIR [SECONDS].
# A crash stops the check and names the input to keep under tests/regressions/<target>/.
# The seeds under fuzz/seeds/ are tiny valid files of each kind (made with ImageMagick and SoX).
set -euo pipefail
build=$(realpath "$1"); seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)

# run name, program, seed folder: PNG and JPEG share the image decoder's program.
runs=("wav wav wav" "ogg ogg ogg" "png image png" "jpeg image jpeg"
  "script script script" "highscore highscore highscore")

pids=()
for run in "${runs[@]}"; do
  read -r name program seeds <<<"$run"
  work="$build/fuzz/runs/$name"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/crash"
  cp "$here/seeds/$seeds"/* "$work/corpus/"
  # Each run keeps its own corpus so the seeds stay small and the runs repeat.
  ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$program" "$work/corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2560 -max_len=8192 -print_final_stats=1 -artifact_prefix="$work/crash/" \
    >"$work/log" 2>&1 &
  pids+=("$!")
done

failed=0
for i in "${!runs[@]}"; do
  read -r name program _ <<<"${runs[$i]}"
  work="$build/fuzz/runs/$name"
  if wait "${pids[$i]}"; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    echo "fuzz $name: ${execs:-?} inputs, no fault"
  else
    failed=1
    echo "fuzz $name: FAULT (log: $work/log)"
    tail -n 40 "$work/log"
    for input in "$work"/crash/*; do
      [ -e "$input" ] && echo "keep it: cp '$input' tests/regressions/$program/"
    done
  fi
done
exit "$failed"
