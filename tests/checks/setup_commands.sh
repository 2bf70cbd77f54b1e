#!/usr/bin/env bash
# The player's set-up: the game configures and builds with none of the test packages present,
# and `make clean` removes the build products but never the stored high score.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir setup_commands "$build"
work=$scratch
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tree=$work/build
mkdir -p "$tree"
printf '\x2c\x01' >"$tree/highscore.dat"  # 300
cp -p "$tree/highscore.dat" "$work/score.before"
score_kept() { cmp -s "$work/score.before" "$tree/highscore.dat"; }

# The game's configure step must not need GoogleTest, Google Benchmark or the X test tools.
cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure without the test packages"; }
grep -q "tests are left out" "$work/configure.log" || fail "configure did not say it left the tests out"
cmake --build "$tree" -j 4 --target morlavix >"$work/build.log" 2>&1 ||
  { tail -n 30 "$work/build.log" >&2; fail "building the game alone"; }
[ -x "$tree/morlavix" ] || fail "no game program after building the game alone"
for asset in graphics/cop.png graphics/menu.jpg sounds/music.ogg; do
  [ -f "$tree/$asset" ] || fail "building the game alone left out $asset"
done
if compgen -G "$tree/tests/*_tests" >/dev/null || [ -e "$tree/morlavix-replay" ]; then
  fail "building the game alone built more than the game"
fi
score_kept || fail "a build changed highscore.dat"

make -s -C "$source" clean BUILD="$tree" SAN_BUILD="$work/san" FUZZ_BUILD="$work/fuzz" ||
  fail "make clean"
score_kept || fail "make clean lost or changed highscore.dat"
left=$(find "$tree" -mindepth 1 | sed "s|^$tree/||")
[ "$left" = highscore.dat ] || fail "make clean left more than the score: $left"

# A tree with no score is removed whole.
mkdir -p "$work/san/sub" && touch "$work/san/sub/object.o"
make -s -C "$source" clean BUILD="$work/none" SAN_BUILD="$work/san" FUZZ_BUILD="$work/none" ||
  fail "make clean of a tree without a score"
[ ! -e "$work/san" ] || fail "make clean left a tree that held no score"
echo "setup_commands: game builds without the test packages; make clean keeps the score"
