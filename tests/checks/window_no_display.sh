#!/usr/bin/env bash
# The real program with no display to show its window on: one line saying so and status 1,
# not a game running where nobody can see it. A driver the user picks is still honoured.
set -euo pipefail
build=$(realpath "$1")
game="$build/morlavix"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
# shellcheck source=tests/e2e/scratch.sh
. "$(realpath "$2")/tests/e2e/scratch.sh"
scratch_dir window_no_display "$build"
work=$(realpath "$scratch")  # the program reports the real path of its folder
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
# The sanitizer build: what SDL's libraries keep at exit is not ours to report here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy

# A display number no X server has: neither its socket nor its lock file is there.
free=999
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free - 1)); done

# Run NAME EXPECTED VAR=VALUE...: the program, in a folder of its own with no assets, must
# end with status 1 and stderr exactly EXPECTED. Deadline: only a hang reaches it.
failures=0
Run() {
  local name=$1 expected=$2 dir="$work/$1" status=0 start took
  shift 2
  mkdir -p "$dir"
  cp "$game" "$dir/"
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
    timeout -s KILL 60 "$dir/morlavix" >"$dir/out" 2>"$dir/err" || status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  if [ "$status" -eq 137 ]; then
    echo "FAIL $name: still running after 60 s" >&2
  elif [ "$status" -ne 1 ]; then
    echo "FAIL $name: exit status $status, expected 1" >&2
  elif [ "$(cat "$dir/err")" != "$expected" ] || [ -n "$(tail -c 1 "$dir/err")" ]; then
    echo "FAIL $name: expected the one line \"$expected\", got:" >&2
  else
    echo "ok $name in $took ms: $(cat "$dir/err")"
    return 0
  fi
  sed 's/^/  | /' "$dir/err" | head -n 12 >&2
  failures=$((failures + 1))
}

Run unset "cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
Run silent "cannot open the window: no display (no display server answers at DISPLAY=:$free)" \
  DISPLAY=":$free"
# Asked for by name, the dummy driver opens a window: the run gets as far as the first asset,
# which it names by its full path.
Run chosen "$work/chosen/graphics/receptive.png: file not found" SDL_VIDEODRIVER=dummy
[ "$failures" -eq 0 ]
