#!/usr/bin/env bash
# A close request to the real program in play, sent as a window manager sends it
# (WM_DELETE_WINDOW) and as a player gives it (Alt+F4): the program ends within a pass,
# with exit status 0, and stores nothing, though its score has beaten the high score.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

idle_passes=150

# The first pass after which a game over would store the score.
first_pass_to_store() {
  trace_values "$refs/idle.trace" timetowrite | awk '$2 == 1 { print $1; exit }'
}

# close_by HOW: one run, closed by wm_close or alt_f4 once the score beats the high score.
# The game is stopped while the request goes out, so the pass on screen then is known
# whatever the load; the request is read by the end of the pass under way, so no later
# frame than the next one may show. A close handled as a game over would store the score.
close_by() {
  local how=$1 store_from before at request_ms
  store_from=$(first_pass_to_store)
  [ -n "$store_from" ] && [ "$store_from" -lt $((idle_passes - 20)) ] ||
    fail "the headless run beats the high score too late to test a close"
  game_dir "$how"
  start_game "$game" SDL_AUDIODRIVER=dummy
  find_window
  wait_title
  start_play
  wait_pass "$how-playing" "$store_from"
  before=$(stat -c '%s %y' "$game/highscore.dat")
  kill -STOP "$game_pid"
  shot_pass "$how-request" "$pass"
  at=$pass
  request_ms=$(now_ms)
  case $how in
    wm_close) wm_close ;;
    alt_f4) timeout 60 xdotool key alt+F4 || fail "xdotool key alt+F4 failed" ;;
  esac
  kill -CONT "$game_pid"
  watch_last_frames "$how" "$at"
  wait_exit
  [ "$exit_status" -ne 124 ] ||
    fail "$how: the program still ran $((hang_ms / 1000)) s after the close request"
  [ "$exit_status" -eq 0 ] || fail "$how: exit status $exit_status, not 0: $(cat "$game/game.log")"
  [ "$(stat -c '%s %y' "$game/highscore.dat")" = "$before" ] &&
    cmp -s "$game/highscore.dat" <(printf '\0\0') || fail "$how: highscore.dat was written"
  note "$how: sent at pass $at, the last pass seen $last_seen; ended $(($(now_ms) - request_ms))" \
    "ms after the request, status 0, highscore.dat untouched"
}

# watch_last_frames HOW PASS: screenshots while the window lasts; every one that equals a
# headless frame must show PASS or the one after. The window's last moments may show what
# equals no frame (it is being taken down): those are let go.
watch_last_frames() {
  local n=0
  last_seen=$2
  while ! ended "$game_pid"; do
    n=$((n + 1))
    timeout 60 import -window "$window" "png24:$shots/$1-after-$n.png" 2>/dev/null || break
    shot_to=$(now_ms)
    frames_of "$2" "$(timer_bound)"
    matching "$shots/$1-after-$n.png" 0 0 640 500 "${listed[@]}"
    [ -n "$match" ] || continue
    last_seen=$((10#$(basename "$match" .png | tr -dc 0-9)))
    [ "$last_seen" -le $(($2 + 1)) ] ||
      fail "$1: pass $last_seen is on screen ($1-after-$n.png) after a close request at pass $2"
  done
}

e2e_init close "$1"
start_x
references "$idle_passes"
close_by wm_close
close_by alt_f4
