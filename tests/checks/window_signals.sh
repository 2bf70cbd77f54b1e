#!/usr/bin/env bash
# The real program on a virtual X display ends at once, killed by the signal, on SIGTERM at
# the title screen and SIGINT in play; neither writes the high-score file.
set -euo pipefail
source_dir=$(realpath "$2")
# shellcheck source=tests/e2e/lib.sh
. "$source_dir/tests/e2e/lib.sh"
e2e_init signals "$1"
start_x
references 1

# run_until_signal SIGNAL STAGE: a fresh game with a high score of 1337, brought to STAGE
# (title or play), sent SIGNAL; it must end by that signal and leave the file as it was.
run_until_signal() {
  local signal=$1 stage=$2 expected
  game_dir "$stage"
  printf '\x39\x05' >"$game/highscore.dat"
  cp "$game/highscore.dat" "$work/highscore-$stage.before"
  # Job control on: without it bash starts background programs with SIGINT ignored.
  set -m
  start_game "$game" SDL_AUDIODRIVER=dummy
  set +m
  find_window
  wait_title
  [ "$stage" = title ] || { start_play; go_on; }
  sent_ms=$(now_ms)
  kill -s "$signal" "$game_pid"
  # The deadline is only for a hang: how soon the kernel tears a process down is the machine's
  # business. Promptness shows in the status: a death by the signal's default action.
  wait_exit
  [ "$exit_status" -ne 124 ] ||
    fail "SIG$signal on the $stage screen: still running after $((hang_ms / 1000)) s"
  expected=$((128 + $(kill -l "$signal")))
  [ "$exit_status" -eq "$expected" ] ||
    fail "SIG$signal on the $stage screen: exit status $exit_status, not killed by the signal" \
      "($expected); it said: $(cat "$game/game.log")"
  cmp -s "$game/highscore.dat" "$work/highscore-$stage.before" ||
    fail "SIG$signal on the $stage screen changed highscore.dat: $(od -An -tx1 "$game/highscore.dat")"
  note "SIG$signal on the $stage screen: gone after $(($(now_ms) - sent_ms)) ms, highscore.dat untouched"
}

run_until_signal TERM title
run_until_signal INT play
