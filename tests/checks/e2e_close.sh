#!/usr/bin/env bash
# A close request to the real program in play, sent as a window manager sends it
# (WM_DELETE_WINDOW) and as a player gives it (Alt+F4): the program ends within a pass,
# with exit status 0, and stores nothing, though its score has beaten the high score.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

# The first pass after which a game over would store the score.
first_pass_to_store() {
  trace_values "$refs/idle.trace" timetowrite | awk '$2 == 1 { print $1; exit }'
}

# close_by HOW: one run, closed by wm_close or alt_f4 once the score beats the high score.
# The game is stopped while the request goes out, so what it shows then is known whatever the
# load. The request is read by the end of the pass under way, so at most that pass's frame
# may follow. A close handled as a game over would store the score.
close_by() {
  local how=$1 store_from before at request_ms
  store_from=$(first_pass_to_store)
  [ -n "$store_from" ] && [ "$store_from" -lt $((refs_passes - 20)) ] ||
    fail "the headless run beats the high score too late to test a close"
  game_dir "$how"
  start_game "$game" SDL_AUDIODRIVER=dummy
  find_window
  wait_title
  start_play
  before=$(stat -c '%s %y' "$game/highscore.dat")
  stop_at "$how-request" "$store_from"
  at=$pass
  request_ms=$(now_ms)
  frames_after "$how"
  go_on
  frames_after_count
  [ "$changes" -le 1 ] ||
    fail "$how: $changes frames followed the one on screen at the close request (pass $at)"
  wait_exit
  [ "$exit_status" -ne 124 ] ||
    fail "$how: the program still ran $((hang_ms / 1000)) s after its window went"
  [ "$exit_status" -eq 0 ] || fail "$how: exit status $exit_status, not 0: $(cat "$game/game.log")"
  [ "$(stat -c '%s %y' "$game/highscore.dat")" = "$before" ] &&
    cmp -s "$game/highscore.dat" <(printf '\0\0') || fail "$how: highscore.dat was written"
  note "$how: sent at pass $at, $changes frames after it; ended $(($(now_ms) - request_ms))" \
    "ms after the request, status 0, highscore.dat untouched"
}

# frames_after HOW: starts watching the window's frames and sends the close request.
frames_after() {
  local deadline=$(($(now_ms) + hang_ms)) close=
  [ "$1" != wm_close ] || close=close
  watch=$work/$1-frames-after.log
  timeout $((hang_ms / 1000)) "$tools/e2e-frames-after" "$window" $close >"$watch" 2>&1 &
  watch_pid=$!
  pids+=("$watch_pid")
  until grep -q '^ready$' "$watch"; do
    ! ended "$watch_pid" || fail "e2e-frames-after could not watch the window: $(cat "$watch")"
    [ "$(now_ms)" -lt "$deadline" ] || fail "e2e-frames-after did not start watching"
    sleep 0.02
  done
  [ "$1" != alt_f4 ] || timeout 60 xdotool key alt+F4 || fail "xdotool key alt+F4 failed"
}

# Sets changes to how many frames came after the request, once the window is gone.
frames_after_count() {
  local status=0
  wait "$watch_pid" || status=$?
  [ "$status" -ne 124 ] || fail "the window still showed $((hang_ms / 1000)) s after the close request"
  [ "$status" -eq 0 ] || fail "e2e-frames-after failed ($status): $(cat "$watch")"
  changes=$(tail -n 1 "$watch")
}

e2e_init close "$1"
[ -x "$tools/e2e-frames-after" ] || fail "$tools/e2e-frames-after is missing: build it first"
start_x
references
close_by wm_close
close_by alt_f4
