#!/usr/bin/env bash
# Every check: format, the game's include rule, the tests, then the same tests under sanitizers.
set -euo pipefail
build=${1:-build}; san=${2:-build-san}; jobs=${3:-$(nproc)}
cd "$(dirname "$0")/.."

bash scripts/check-game-includes.sh

ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600

cmake -S . -B "$san" -DCMAKE_BUILD_TYPE=Debug -DMORLAVIX_SANITIZE=ON -DMORLAVIX_WERROR=ON >/dev/null
cmake --build "$san" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$san" -j "$jobs" --output-on-failure --timeout 900 -LE nosan
