#!/usr/bin/env bash
# Each asset missing, empty, cut in half, replaced by noise (bare or behind its own signature)
# or, for strips, too small for its cells:
# the replay tool must stop with status 1 and one line on stderr naming the file.
# faults_window.sh sources this file for the helpers above the main part.
set -euo pipefail

# Every file the game loads; strips carry their cell width, height and count.
ASSETS=("graphics/receptive.png" "graphics/speed.png" "graphics/powerup.png"
  "graphics/background.png" "sounds/given.wav" "sounds/hurt.wav" "sounds/powerup.wav"
  "graphics/morlavix2.PNG 24 32 12" "graphics/clock.png" "graphics/twingo.png 91 50 1"
  "graphics/dude1.png 23 32 12" "graphics/dude2.png 23 32 12" "graphics/cop.png 23 32 12"
  "graphics/dude3.png 23 32 12" "graphics/dude4.png 23 32 12" "sounds/title.ogg"
  "graphics/menu.jpg" "sounds/music.ogg")

# 4096 bytes from a fixed linear congruential generator, so every run sees the same noise.
Noise() {
  local state=$1 i byte out=""
  for ((i = 0; i < 4096; i++)); do
    state=$(((state * 1103515245 + 12345) & 0x7fffffff))
    printf -v byte '\\%03o' $(((state >> 16) & 255))
    out+=$byte
  done
  printf "%b" "$out"
}

# Spoil DIR FILE MODE [CELL_WIDTH CELL_HEIGHT COUNT]: FILE under DIR made unusable.
Spoil() {
  local path=$1/$2 file=$2 mode=$3
  shift 3
  case $mode in
    missing) rm -f "$path" ;;
    empty) : >"$path" ;;
    half) truncate -s $(($(stat -c %s "$path") / 2)) "$path" ;;
    noise) Noise "$(cksum <<<"$file" | cut -d' ' -f1)" >"$path" ;;
    # Noise behind the file's own first 12 bytes (its signature), to get past the sniffing.
    signed) { head -c 12 "$path" && Noise "$(cksum <<<"$file" | cut -d' ' -f1)"; } >"$path.new" &&
      mv "$path.new" "$path" ;;
    # One row of cells, one pixel short of the last one.
    small) convert "$path" -background none -extent "$(($1 * $3 - 1))x$2" "PNG32:$path" ;;
  esac
}

# Verdict EXPECT STATUS ERRFILE FILE: prints why a run is wrong and fails, else succeeds.
# EXPECT "failure": status 1 and one stderr line naming FILE; "plays": status 0, nothing said.
Verdict() {
  local expect=$1 status=$2 err=$3 file=$4 lines
  lines=$(wc -l <"$err")
  if [ "$status" -eq 124 ]; then
    echo "hung"
  elif [ "$status" -gt 128 ]; then
    echo "killed by signal $((status - 128))"
  elif [ "$expect" = plays ]; then
    [ "$status" -eq 0 ] && [ "$lines" -eq 0 ] && return 0
    echo "expected a clean run, got status $status and $lines lines on stderr"
  elif [ "$status" -ne 1 ]; then
    echo "exit status $status, expected 1"
  elif [ "$lines" -ne 1 ] || [ -n "$(tail -c 1 "$err")" ]; then
    echo "$lines lines on stderr, expected one"
  elif ! grep -qF "$file" "$err"; then
    echo "the message does not name $file"
  else
    return 0
  fi
  return 1
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

build=$(realpath "$1")
source=$(realpath "$2")
replay="$build/morlavix-replay"
[ -x "$replay" ] || { echo "no $replay: build it first" >&2; exit 1; }
# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir faults_assets "$build"
work=$scratch
trap 'scratch_remove "$work"' EXIT
printf 'title 3\n20*\n' >"$work/script.keys"

failures=0
runs=0
for asset in "${ASSETS[@]}"; do
  read -r file cells <<<"$asset"
  modes=(missing empty half noise signed)
  [ -n "$cells" ] && modes+=(small)
  for mode in "${modes[@]}"; do
    dir="$work/case"
    rm -rf "$dir" && mkdir -p "$dir"
    cp -r "$source/graphics" "$source/sounds" "$dir/"
    # shellcheck disable=SC2086  # the cell sizes are separate arguments
    Spoil "$dir" "$file" "$mode" $cells
    status=0
    timeout 60 "$replay" --dir "$dir" "$work/script.keys" \
      >"$work/out" 2>"$work/err" || status=$?
    runs=$((runs + 1))
    # The sound decoders play what a cut file still holds, by design.
    expect=failure
    [ "$mode" = half ] && [[ $file == sounds/* ]] && expect=plays
    if ! why=$(Verdict "$expect" "$status" "$work/err" "$file"); then
      echo "FAIL $file $mode: $why" >&2
      sed 's/^/  | /' "$work/err" | head -n 5 >&2
      failures=$((failures + 1))
    fi
  done
done
echo "$runs broken-asset runs, $failures failed"
[ "$failures" -eq 0 ]
