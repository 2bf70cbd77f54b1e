#!/usr/bin/env bash
# The real program on a virtual X display with a few broken assets: it must say what is wrong
# (a message box with text in it, if it shows one) and exit with status 1 and one stderr line.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/checks/faults_assets.sh
. "$here/faults_assets.sh"

game="$build/morlavix"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "$tool missing: run scripts/install-deps.sh" >&2; exit 1; }
done

# Every wait ends after this long; only a hang gets there, even on a heavily loaded machine.
hang_s=120
# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir faults_window "$build"
work=$scratch
# Without -noreset the server resets when its last client goes, and SDL, connecting then,
# now and again took its offscreen driver instead.
Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
scratch_own "$xvfb"
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; scratch_remove "$work"' EXIT
SECONDS=0
until [ -s "$work/display" ] || [ "$SECONDS" -ge "$hang_s" ]; do sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start in $hang_s s" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
# A desktop session always has a runtime folder; without one, libraries complain on stderr.
XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DISPLAY XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy
# The sanitizer build: SDL loads the X libraries itself and unloads them at exit, so what they
# keep shows up as leaks from an unknown module. Leaks in our code are the replay runs' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Every top-level window. The game's are told by what the game gives them, not by caption, so
# that a wrong caption fails at once instead of leaving the stage unfound until the deadline.
Windows() { xwininfo -root -children 2>/dev/null | grep -E '^ +0x[0-9a-f]+ ' || true; }

# FindStage PID: sets stage and caption once the game's 640 x 500 window is mapped, found by
# the process id the game gives it.
FindStage() {
  local id sides
  for id in $(timeout 60 xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    sides=$(timeout 60 xwininfo -id "$id" 2>/dev/null | grep -cE '^ +(Width: 640|Height: 500)$') || true
    [ "$sides" -eq 2 ] || continue
    caption=$(timeout 60 xdotool getwindowname "$id" 2>/dev/null) || continue
    stage=$id
    return 0
  done
}

# FindBox STAGE: sets box and caption once a message box is mapped. SDL shows it from a forked
# child, which gives it no process id, but makes it transient for the stage.
FindBox() {
  local id owner
  box=""
  [ -n "$1" ] || return 0
  owner=$(printf '0x%x' "$1")
  for id in $(Windows | awk '{print $1}'); do
    timeout 60 xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q "# $owner\$" || continue
    timeout 60 xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    caption=$(timeout 60 xdotool getwindowname "$id" 2>/dev/null) || continue
    box=$id
    return 0
  done
}

# Runs the prepared copy in $1 until it ends (holding S so the title screen passes, closing
# any message box with Return); sets $status, $shown, and $why when the box was blank or a
# window of the game has a caption other than Morlavix.
RunGame() {
  local dir=$1 pid box stage="" caption held="" shot="$1/box.png" tick=0
  why="" shown="no message box"
  # Nothing of the game's may hold ctest's output open: a message box's forked child, left
  # behind, would keep ctest waiting long after this check ended.
  "$dir/morlavix" >"$dir/out" 2>"$dir/err" &
  pid=$!
  scratch_own "$pid"
  SECONDS=0
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$hang_s" ]; do
    tick=$((tick + 1))
    if [ -z "$stage" ]; then
      FindStage "$pid"
      [ -z "$stage" ] || [ "$caption" = Morlavix ] || {
        why="the game's window is titled '$caption', not 'Morlavix'"
        break
      }
    fi
    FindBox "$stage"
    if [ -n "$box" ]; then
      [ "$caption" = Morlavix ] || {
        why="the game's message box is titled '$caption', not 'Morlavix'"
        break
      }
      BoxText "$box" "$shot" || why="blank message box"
      shown="message box shown"
      timeout 60 xdotool key --window "$box" Return || true
    elif [ -n "$stage" ] && [ "$shown" = "no message box" ] && [ $((tick % 10)) -eq 1 ]; then
      # Pressed afresh every second: a focus change that comes late reads every key as up.
      # Not after a box: closed, it lets the game end and take the stage with it.
      [ -z "$held" ] || timeout 60 xdotool keyup s || true
      timeout 60 xdotool mousemove --window "$stage" 100 100 keydown s || true
      held=1
    fi
    sleep 0.1
  done
  [ -z "$held" ] || timeout 60 xdotool keyup s || true
  if kill -0 "$pid" 2>/dev/null; then
    Windows >"$dir/windows"
    pkill -9 -P "$pid" || true  # the message box's child first, or it outlives the game
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    status=124
  else
    status=0
    wait "$pid" || status=$?
  fi
}

# BoxText WINDOW SHOT: waits for the box to show more than one colour (its text drawn); fails
# when it stays blank until the box or the deadline goes.
BoxText() {
  local start=$SECONDS
  while [ $((SECONDS - start)) -lt "$hang_s" ]; do
    timeout 60 import -window "$1" "$2" 2>/dev/null || return 1
    [ "$(identify -format %k "$2" 2>/dev/null || echo 0)" -lt 2 ] || return 0
    sleep 0.1
  done
  return 1
}

# Start-up images and sounds, a strip, the title picture and the music loaded after the title.
cases=("graphics/clock.png missing" "graphics/morlavix2.PNG small 24 32 12"
  "sounds/given.wav signed" "graphics/menu.jpg half" "sounds/music.ogg empty")
failures=0
for c in "${cases[@]}"; do
  read -r file mode cells <<<"$c"
  dir="$work/case"
  rm -rf "$dir" && mkdir -p "$dir"
  cp -r "$source/graphics" "$source/sounds" "$game" "$dir/"
  # shellcheck disable=SC2086  # the cell sizes are separate arguments
  Spoil "$dir" "$file" "$mode" $cells
  RunGame "$dir"
  if [ -z "$why" ] && why=$(Verdict failure "$status" "$dir/err" "$file"); then
    echo "ok $file $mode, $shown: $(cat "$dir/err")"
  else
    echo "FAIL $file $mode: $why" >&2
    sed 's/^/  | /' "$dir/err" | head -n 5 >&2
    [ ! -s "$dir/windows" ] || sed 's/^/  windows: /' "$dir/windows" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
