# Shared steps of the end-to-end checks (sourced): a private X server, a scratch copy of the
# game per run, keys and screenshots, waits that always end, and the screenshots of a failing
# run kept under BUILD/test-artifacts/e2e/.
# shellcheck shell=bash disable=SC2034 # many steps set globals for the checks to read

# e2e_init NAME BUILD: the globals every step below uses, and the clean-up trap.
e2e_init() {
  name=$1
  build=$(cd "$2" && pwd)
  tools=$build/tests/e2e
  artifacts=$build/test-artifacts/e2e/$name
  work=$(mktemp -d "${TMPDIR:-/tmp}/morlavix-$name.XXXXXX")
  shots=$work/shots
  mkdir -p "$shots"
  rm -rf "$artifacts"
  pids=()
  xvfb_pid=
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
  require Xvfb xdotool xprop xwininfo import timeout
  for program in "$build/morlavix" "$build/morlavix-replay" "$tools/e2e-frames"; do
    [ -x "$program" ] || fail "$program is missing: build it first"
  done
}

require() {
  local command
  for command in "$@"; do
    command -v "$command" >/dev/null || fail "$command is not installed (scripts/install-deps.sh)"
  done
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() {
  echo "$name: $*"
}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

sleep_until_ms() {
  local left=$(($1 - $(now_ms)))
  [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf %03d $((left % 1000)))"
}

# Ends what this check started, by process id, and keeps the evidence of a failure.
e2e_cleanup() {
  local status=$?
  stop_all 2>/dev/null
  if [ "$status" -ne 0 ]; then
    keep_artifacts
  fi
  rm -rf "$work"
  exit "$status"
}

# Quietly: bash would report every child that it reaps after a kill.
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    kill -9 "$pid" || true
  done
  stop_x
  wait || true
}

# Asked to end, Xvfb removes its socket and lock; killed, it leaves them behind.
stop_x() {
  local deadline=$(($(now_ms) + 3000))
  [ -n "$xvfb_pid" ] || return 0
  kill -TERM "$xvfb_pid" 2>/dev/null || return 0
  until ended "$xvfb_pid" || [ "$(now_ms)" -ge "$deadline" ]; do sleep 0.05; done
  kill -9 "$xvfb_pid" 2>/dev/null || true
}

keep_artifacts() {
  mkdir -p "$artifacts"
  cp "$shots"/*.png "$artifacts"/ 2>/dev/null || true
  find "$work" -maxdepth 2 \( -name '*.log' -o -name '*.trace' -o -name '*.raw' \) -exec cp {} "$artifacts"/ \;
  echo "$name: screenshots and logs of this run are kept in $artifacts:" >&2
  find "$artifacts" -type f -printf '  %f\n' | sort >&2
}

# A private X server on the first free display; Xvfb picks the number itself.
start_x() {
  local display_file=$work/display deadline
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  deadline=$(($(now_ms) + 10000))
  while [ ! -s "$display_file" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    [ "$(now_ms)" -lt "$deadline" ] || fail "Xvfb gave no display number within 10 s"
    sleep 0.05
  done
  DISPLAY=:$(head -n1 "$display_file")
  export DISPLAY
  note "X server on $DISPLAY"
}

# game_dir RUN: sets game to a scratch folder holding the program, its assets and a
# high-score file of 0, so every run starts alike and keeps its high score to itself.
game_dir() {
  game=$work/$1
  mkdir -p "$game"
  cp "$build/morlavix" "$game"/
  cp -r "$build/graphics" "$build/sounds" "$game"/
  printf '\0\0' >"$game/highscore.dat"
}

# start_game DIR [VAR=VALUE...]: runs DIR/morlavix in the background; sets game_pid.
start_game() {
  local dir=$1
  shift
  env "$@" "$dir/morlavix" >"$dir/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
}

# Sets window to the game's top-level window once it is mapped.
find_window() {
  local deadline=$(($(now_ms) + 10000))
  window=
  while [ -z "$window" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before opening its window"
    [ "$(now_ms)" -lt "$deadline" ] || fail "no window of the game within 10 s"
    window=$(timeout 5 xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1) || true
    [ -n "$window" ] || sleep 0.1
  done
  timeout 5 xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard focus"
}

# shot NAME: a screenshot of the window into $shots/NAME.png.
shot() {
  timeout 10 import -window "$window" "png24:$shots/$1.png" || fail "cannot take screenshot $1"
}

# Keys go through XTEST to the focused window, as a keyboard's would.
key_down() {
  timeout 5 xdotool keydown "$1" || fail "xdotool keydown $1 failed"
}

key_up() {
  timeout 5 xdotool keyup "$1" || fail "xdotool keyup $1 failed"
}

# differing A B X Y W H: how many pixels of the rectangle differ between two pictures.
differing() {
  "$tools/e2e-frames" diff "$@" || fail "e2e-frames diff $* failed"
}

# matching SHOT X Y W H REF...: sets match to the first REF equal to SHOT over the rectangle,
# or to nothing; near and near_pixels tell which REF came closest and how close.
matching() {
  local result status=0
  result=$("$tools/e2e-frames" find "$@") || status=$?
  [ "$status" -le 1 ] || fail "e2e-frames find $1 failed"
  read -r near near_pixels <<<"$result"
  match=
  [ "$status" -ne 0 ] || match=$near
}

# unmatched SHOT WHAT: fails, keeping the nearest headless frame beside the screenshot.
unmatched() {
  cp "$near" "$shots/$1-nearest.png"
  fail "$2: the nearest headless frame, $(basename "$near"), differs in $near_pixels pixels" \
    "(kept as $1-nearest.png)"
}

# wait_exit SECONDS: waits for the game to end; sets exit_status (124 when it had to be
# killed after SECONDS) and exit_ms, how long it took to end.
wait_exit() {
  local start deadline
  start=$(now_ms)
  deadline=$((start + $1 * 1000))
  exit_status=0
  until ended "$game_pid"; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      kill -9 "$game_pid" 2>/dev/null || true
      wait "$game_pid" 2>/dev/null || true
      exit_status=124
      return
    fi
    sleep 0.01
  done
  exit_ms=$(($(now_ms) - start))
  wait "$game_pid" || exit_status=$?
}

# A child that has ended stays a zombie until waited for.
ended() {
  [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

# trace_values TRACE FIELD: "pass value" for every pass of a replay trace that has FIELD.
trace_values() {
  awk -v field="\"$2\":" '
    match($0, /"pass":[0-9]+/) {
      pass = substr($0, RSTART + 7, RLENGTH - 7)
      if (match($0, field "-?[0-9]+"))
        print pass, substr($0, RSTART + length(field), RLENGTH - length(field))
    }' "$1"
}

# references PASSES [FRAMES]: the headless run of the same game with nobody at the keys but
# S, from the same assets and high-score file: its trace of PASSES at once, in
# $refs/idle.trace, and the frames of the title and the first FRAMES passes (all PASSES by
# default) in the background, in $refs/frames; refs_ready N waits for those up to pass N.
references() {
  game_dir refs
  refs=$game
  mkdir -p "$refs/frames"
  printf 'title 1\n%d*\n' "$1" >"$refs/idle.keys"
  printf 'title 1\n%d*\n' "${2:-$1}" >"$refs/frames.keys"
  timeout 60 "$build/morlavix-replay" --dir "$refs" "$refs/idle.keys" >"$refs/idle.trace" \
    2>"$refs/replay.log" || fail "morlavix-replay failed: $(cat "$refs/replay.log")"
  timeout 120 "$build/morlavix-replay" --dir "$refs" --frames "$refs/frames" "$refs/frames.keys" \
    >/dev/null 2>"$refs/replay.log" &
  refs_pid=$!
  pids+=("$refs_pid")
}

frame() {
  printf '%s/frames/pass-%05d.png' "$refs" "$1"
}

# The replay writes its frames in order, so one is complete once the next exists.
refs_ready() {
  local deadline=$(($(now_ms) + 120000)) status=0
  until [ -e "$(frame $(($1 + 1)))" ]; do
    if ended "$refs_pid"; then
      wait "$refs_pid" || status=$?
      [ "$status" -eq 0 ] || fail "morlavix-replay failed ($status): $(cat "$refs/replay.log")"
      [ -e "$(frame "$1")" ] || fail "morlavix-replay wrote no frame for pass $1"
      return
    fi
    [ "$(now_ms)" -lt "$deadline" ] || fail "morlavix-replay is too slow"
    sleep 0.05
  done
}

# wait_title: the game shows its title screen exactly as the headless back end draws it.
wait_title() {
  local expected=$refs/frames/title-00001.png deadline=$(($(now_ms) + 10000))
  refs_ready 0
  shot title
  until [ "$(differing "$shots/title.png" "$expected" 0 0 640 500)" -eq 0 ]; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      cp "$expected" "$shots/title-expected.png"
      fail "the title screen (title.png) differs from the headless title frame" \
        "(title-expected.png) in $(differing "$shots/title.png" "$expected" 0 0 640 500) pixels"
    fi
    sleep 0.1
    shot title
  done
}

# start_play: holds S until the title screen gives way, as a player would.
start_play() {
  local deadline=$(($(now_ms) + 5000))
  key_down s
  shot started
  while [ "$(differing "$shots/started.png" "$shots/title.png" 0 0 640 500)" -eq 0 ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "holding S for 5 s did not leave the title screen"
    shot started
  done
  key_up s
  play_ms=$(now_ms)
}

# wm_close: a close request as a window manager sends it.
wm_close() {
  timeout 5 "$tools/e2e-wm-close" "$window" || fail "e2e-wm-close could not reach the window"
}
