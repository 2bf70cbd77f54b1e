# Shared steps of the end-to-end checks (sourced): a private X server, a scratch copy of the
# game per run, keys and screenshots, waits that always end, and the screenshots of a failing
# run kept under BUILD/test-artifacts/e2e/.
# shellcheck shell=bash disable=SC2034 # many steps set globals for the checks to read

# The deadline of every wait for the program or a tool. Only a hang reaches it: at a load
# average of 50 on 8 cores a window took up to 15 s to show, the game music 2.5 s to load.
hang_ms=120000

# e2e_init NAME BUILD: the globals every step below uses, and the clean-up trap.
e2e_init() {
  name=$1
  build=$(cd "$2" && pwd)
  tools=$build/tests/e2e
  artifacts=$build/test-artifacts/e2e/$name
  source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
  scratch_dir "e2e-$name" "$build"
  work=$scratch
  shots=$work/shots
  mkdir -p "$shots"
  rm -rf "$artifacts"
  pids=()
  xvfb_pid=
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
  require Xvfb xdotool xprop xwininfo import timeout pkill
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

# Ends what this check started, by process id, and keeps the evidence of a failure.
e2e_cleanup() {
  local status=$?
  stop_all 2>/dev/null
  if [ "$status" -ne 0 ]; then
    keep_artifacts
  fi
  scratch_remove "$work"
  exit "$status"
}

# Quietly: bash would report every child that it reaps after a kill. Children first: the
# reference replay runs under timeout, which a SIGKILL ends without passing it on.
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    pkill -9 -P "$pid" || true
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

# A private X server on the first free display; Xvfb picks the number itself. Without
# -noreset it resets when its last client goes, and SDL, connecting then, now and again
# took its offscreen driver instead.
start_x() {
  local display_file=$work/display deadline
  : >"$display_file"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  scratch_own "$xvfb_pid"
  deadline=$(($(now_ms) + hang_ms))
  while [ ! -s "$display_file" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    [ "$(now_ms)" -lt "$deadline" ] || fail "Xvfb gave no display number in $((hang_ms / 1000)) s"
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
  scratch_own "$game_pid"
}

# Sets window to the game's top-level window once it is mapped.
find_window() {
  local deadline=$(($(now_ms) + hang_ms))
  window=
  while [ -z "$window" ]; do
    ! ended "$game_pid" || fail "the game ended before opening its window: $(cat "$game/game.log")"
    [ "$(now_ms)" -lt "$deadline" ] || fail "no window of the game in $((hang_ms / 1000)) s"
    window=$(timeout 60 xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1) || true
    [ -n "$window" ] || sleep 0.1
  done
  timeout 60 xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard focus"
}

# shot NAME: a screenshot of the window into $shots/NAME.png; shot_from and shot_to are the
# times just before and just after, between which the screen was read.
shot() {
  shot_from=$(now_ms)
  timeout 60 import -window "$window" "png24:$shots/$1.png" || fail "cannot take screenshot $1"
  shot_to=$(now_ms)
}

# Keys go through XTEST to the focused window, as a keyboard's would.
key_down() {
  timeout 60 xdotool keydown "$1" || fail "xdotool keydown $1 failed"
}

key_up() {
  timeout 60 xdotool keyup "$1" || fail "xdotool keyup $1 failed"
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

# wait_exit: waits for the game to end; sets exit_status (124 when it had to be killed, hung).
wait_exit() {
  local deadline=$(($(now_ms) + hang_ms))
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

# references [FRAMES]: the headless run of the same game with nobody at the keys but S, from
# the same assets and high-score file, to its end: its trace at once, in $refs/idle.trace,
# with refs_passes set to the passes it made, and the frames of the title and of the first
# FRAMES passes (all of them by default) in the background, in $refs/frames; refs_ready N
# waits for those up to pass N. A look at the real game, however late it comes, shows a
# pass that has its frame here.
references() {
  game_dir refs
  refs=$game
  mkdir -p "$refs/frames"
  printf 'title 1\n100000*\n' >"$refs/idle.keys"
  # The run's game over may store its score: the frames start from the same high score.
  cp "$refs/highscore.dat" "$refs/highscore.start"
  timeout $((hang_ms / 1000)) "$build/morlavix-replay" --dir "$refs" "$refs/idle.keys" \
    >"$refs/idle.trace" 2>"$refs/replay.log" || fail "morlavix-replay failed: $(cat "$refs/replay.log")"
  cp "$refs/highscore.start" "$refs/highscore.dat"
  refs_passes=$(grep -c '^{"pass":' "$refs/idle.trace") || fail "the headless run made no pass"
  [ -z "${1:-}" ] || [ "$1" -ge "$refs_passes" ] || refs_passes=$1
  printf 'title 1\n%d*\n' "$refs_passes" >"$refs/frames.keys"
  timeout $((2 * hang_ms / 1000)) "$build/morlavix-replay" --dir "$refs" --frames "$refs/frames" \
    "$refs/frames.keys" >/dev/null 2>"$refs/replay.log" &
  refs_pid=$!
  pids+=("$refs_pid")
}

frame() {
  printf '%s/frames/pass-%05d.png' "$refs" "$1"
}

# The replay writes its frames in order, so one is complete once the next exists; a replay
# that hangs is ended by its timeout.
refs_ready() {
  local status=0
  until [ -e "$(frame $(($1 + 1)))" ]; do
    if ended "$refs_pid"; then
      wait "$refs_pid" || status=$?
      [ "$status" -eq 0 ] || fail "morlavix-replay failed ($status): $(cat "$refs/replay.log")"
      [ -e "$(frame "$1")" ] || fail "morlavix-replay wrote no frame for pass $1"
      return
    fi
    sleep 0.05
  done
}

# frames_of FIRST LAST: sets listed to the headless frames of those passes, once written.
frames_of() {
  local p last=$(($2 < refs_passes ? $2 : refs_passes))
  refs_ready "$last"
  listed=()
  for ((p = $1; p <= last; p++)); do listed+=("$(frame "$p")"); done
}

# which_pass SHOT FIRST LAST: sets pass to the headless pass whose frame equals the screenshot.
which_pass() {
  frames_of "$2" "$3"
  [ "${#listed[@]}" -gt 0 ] || fail "no headless frames of passes $2 to $3 to compare $1.png with"
  matching "$shots/$1.png" 0 0 640 500 "${listed[@]}"
  [ -n "$match" ] || unmatched "$1" "$1.png equals no headless frame of passes $2 to $3"
  pass=$((10#$(basename "$match" .png | tr -dc 0-9)))
}

# The latest pass the last screenshot can show: the first pass waits for S, and every pass
# waits for a tick of the 10 Hz timer of its own, at most one of them from before the span.
# This holds at any load; the tick period is the game's, so a faster timer breaks it.
timer_bound() {
  echo $(((shot_to - s_down_ms) / 100 + 2))
}

# shot_pass NAME FIRST: a screenshot, and in pass the pass it shows, from FIRST on; a pass
# later than the timer allows is named as such.
shot_pass() {
  local bound
  shot "$1"
  bound=$(timer_bound)
  frames_of "$2" "$bound"
  matching "$shots/$1.png" 0 0 640 500 "${listed[@]}"
  if [ -z "$match" ] && [ "$bound" -lt "$refs_passes" ]; then
    which_pass "$1" $((bound + 1)) "$refs_passes"
    fail "$1.png shows pass $pass, $(((shot_to - s_down_ms) / 100)) ticks of 100 ms after S" \
      "went down: the timer runs fast"
  fi
  [ -n "$match" ] || unmatched "$1" "$1.png equals no headless frame of passes $2 to $bound"
  pass=$((10#$(basename "$match" .png | tr -dc 0-9)))
}

# halt: stops the game and waits until every thread of it has stopped, so that nothing of it
# runs between two looks at it; go_on lets it run again. A stopped game gets no ticks.
halt() {
  local task state deadline=$(($(now_ms) + hang_ms))
  kill -STOP "$game_pid"
  for task in /proc/"$game_pid"/task/*; do
    while state=$(awk '{ sub(/^.*\) /, ""); print $1 }' "$task/stat" 2>/dev/null) &&
      [ -n "$state" ] && [[ $state != [TtZX] ]]; do
      [ "$(now_ms)" -lt "$deadline" ] || fail "the game did not stop on SIGSTOP"
      sleep 0.01
    done
  done
}

go_on() {
  kill -CONT "$game_pid"
}

# stop_at NAME PASS [FIRST]: lets the game run until a screenshot, taken while it is stopped,
# shows PASS or a later pass; FIRST is a pass shown before, if any. Leaves the game stopped,
# with pass set. It cannot get to PASS in less than a tick of 100 ms a pass, so it runs at
# least that long between looks.
stop_at() {
  local deadline=$(($(now_ms) + hang_ms)) seen=${3:-1} left
  while :; do
    halt
    shot_pass "$1" "$seen"
    [ "$pass" -lt "$2" ] || return 0
    [ "$(now_ms)" -lt "$deadline" ] ||
      fail "in $((hang_ms / 1000)) s the game got no further than pass $pass, not to pass $2"
    seen=$pass
    left=$(($2 - pass))
    go_on
    sleep "$((left / 10)).$((left % 10))"
  done
}

# wait_title: the game shows its title screen exactly as the headless back end draws it.
wait_title() {
  local expected=$refs/frames/title-00001.png deadline=$(($(now_ms) + hang_ms))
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

# start_play: holds S until the title screen gives way, as a player would, and leaves the
# game stopped at its first look off the title, so that it runs in play only while the check
# lets it; s_down_ms is when S went down, before which no pass can begin.
start_play() {
  local deadline=$(($(now_ms) + hang_ms))
  s_down_ms=$(now_ms)
  key_down s
  while :; do
    sleep 0.1
    halt
    shot started
    [ "$(differing "$shots/started.png" "$shots/title.png" 0 0 640 500)" -eq 0 ] || break
    [ "$(now_ms)" -lt "$deadline" ] ||
      fail "holding S for $((hang_ms / 1000)) s did not leave the title screen"
    go_on
  done
  key_up s
}

# wm_close: a close request as a window manager sends it.
wm_close() {
  timeout 60 "$tools/e2e-wm-close" "$window" || fail "e2e-wm-close could not reach the window"
}
