#!/usr/bin/env bash
# A close request to the real program in play, sent as a window manager sends it
# (WM_DELETE_WINDOW) and as a player gives it (Alt+F4): the program ends within a pass,
# with exit status 0, and stores nothing, though its score has beaten the high score.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

idle_passes=150
score_row_box=(0 460 640 40) # "High Score: N" and "Your Score: N"
# The request is read at the end of the pass under way, within 100 ms; the rest is the
# program's shutdown, which a loaded machine stretches. A close handled as a game over
# would take over five seconds.
exit_limit_ms=1000

# The first pass after which a game over would store the score.
first_pass_to_store() {
  trace_values "$refs/idle.trace" timetowrite | awk '$2 == 1 { print $1; exit }'
}

# close_by HOW: one run, closed by wm_close or alt_f4 once the score beats the high score.
close_by() {
  local how=$1 store_from before
  store_from=$(first_pass_to_store)
  [ -n "$store_from" ] && [ "$store_from" -lt $((idle_passes - 20)) ] ||
    fail "the headless run beats the high score too late to test a close"
  game_dir "$how"
  start_game "$game" SDL_AUDIODRIVER=dummy
  find_window
  wait_title
  start_play
  sleep_until_ms $((play_ms + (store_from + 3) * 100))
  shot "$how-before"
  before=$(stat -c '%s %y' "$game/highscore.dat")
  case $how in
    wm_close) wm_close ;;
    alt_f4) timeout 5 xdotool key alt+F4 || fail "xdotool key alt+F4 failed" ;;
  esac
  wait_exit 5
  [ "$exit_status" -ne 124 ] || fail "$how: the program still ran 5 s after the close request"
  [ "$exit_status" -eq 0 ] || fail "$how: exit status $exit_status, not 0: $(cat "$game/game.log")"
  [ "$exit_ms" -le "$exit_limit_ms" ] || fail "$how: the program took $exit_ms ms to end"
  [ "$(stat -c '%s %y' "$game/highscore.dat")" = "$before" ] &&
    cmp -s "$game/highscore.dat" <(printf '\0\0') || fail "$how: highscore.dat was written"
  check_score_to_store "$how-before" "$store_from"
  note "$how: ended $exit_ms ms after the request, status 0, highscore.dat untouched"
}

# check_score_to_store SHOT FROM: the screenshot shows the scores of a pass from FROM on,
# when a game over would have stored the score.
check_score_to_store() {
  local listed=() p
  refs_ready "$idle_passes"
  for ((p = $2; p <= idle_passes; p++)); do listed+=("$(frame "$p")"); done
  matching "$shots/$1.png" "${score_row_box[@]}" "${listed[@]}"
  [ -n "$match" ] || unmatched "$1" "$1.png does not show a score to store"
}

e2e_init close "$1"
start_x
references "$idle_passes"
close_by wm_close
close_by alt_f4
