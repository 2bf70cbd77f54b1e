#!/usr/bin/env bash
# The player's set-up: the game configures and builds with none of the test packages present,
# `make run` shows the build's progress and then the game, and `make clean` removes the build
# products but never the stored high score.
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
# `make run` as a player types it, in the source folder and under no other make, with no
# display: it builds the game alone, then starts it, which stops at once. The player sees the
# build's progress and the game's own words, not make naming every folder it enters.
status=0
(cd "$source" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u DISPLAY -u WAYLAND_DISPLAY \
  -u SDL_VIDEODRIVER make run BUILD="$tree" JOBS=4) >"$work/build.log" 2>&1 || status=$?
[ -x "$tree/morlavix" ] || { tail -n 30 "$work/build.log" >&2; fail "make run built no game program"; }
[ "$status" -ne 0 ] && grep -q '^cannot open the window: no display' "$work/build.log" ||
  { tail -n 30 "$work/build.log" >&2; fail "make run did not start the game after building it"; }
! grep -E 'Entering directory|Leaving directory' "$work/build.log" >&2 ||
  fail "make run names the folders its inner makes enter"
grep -q 'Built target morlavix' "$work/build.log" || fail "make run shows no progress of the build"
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
