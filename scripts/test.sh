#!/usr/bin/env bash
# Every check: format, the game's include rule, the tests, then the same tests under sanitizers,
# then short fuzz runs of the parsers of untrusted bytes.
set -euo pipefail
build=${1:-build}; san=${2:-build-san}; jobs=${3:-$(nproc)}; fuzz=${4:-build-fuzz}
cd "$(dirname "$0")/.."

bash scripts/check-game-includes.sh
find game platform tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600 --no-tests=error

# Sanitizers: the game, the replay tool and every test again under ASan and UBSan, any report
# fatal. Optimised, or the soak and the replays crawl; GCC's -Wmaybe-uninitialized misfires on
# optimised sanitizer code, so that one warning is left to the plain build above.
cmake -S . -B "$san" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORLAVIX_SANITIZE=ON -DMORLAVIX_WERROR=ON \
  -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized >/dev/null
cmake --build "$san" -j "$jobs"
for program in "$san/morlavix" "$san/morlavix-replay" "$san"/tests/*_tests; do
  # grep -q would leave ldd writing to a closed pipe, and pipefail would take its SIGPIPE
  # for a missing library.
  ldd "$program" | grep libasan >/dev/null || { echo "$program is built without the sanitizers" >&2; exit 1; }
done
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$san" -j "$jobs" --output-on-failure --timeout 900 --no-tests=error -LE nosan

# Fuzzing: each parser for 20 seconds (all at once) under libFuzzer, ASan and UBSan.
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -DMORLAVIX_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j "$jobs" --target fuzzers
bash fuzz/run.sh "$fuzz" 20
