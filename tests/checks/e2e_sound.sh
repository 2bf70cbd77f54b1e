#!/usr/bin/env bash
# The real program's sound, captured by SDL's disk audio driver: the title music on the title
# screen, then the game music with the first effect of play mixed in when the game plays it.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

idle_passes=120

# Sets effect_pass and effect to the first pass of the headless run that plays a sound.
first_effect() {
  local found
  found=$(awk 'match($0, /"sounds":\["[^"]+"/) {
      sound = substr($0, RSTART + 11, RLENGTH - 12)
      match($0, /"pass":[0-9]+/)
      print substr($0, RSTART + 7, RLENGTH - 7), sound
      exit
    }' "$refs/idle.trace")
  [ -n "$found" ] || fail "the headless run plays no sound in $idle_passes passes"
  read -r effect_pass effect <<<"$found"
}

e2e_init sound "$1"
[ -x "$tools/e2e-sound" ] || fail "$tools/e2e-sound is missing: build it first"
start_x
references "$idle_passes" 1
game_dir sound
capture=$game/capture.raw
start_game "$game" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture"
find_window
wait_title
sleep 1.5 # the title music, alone
first_effect
note "the headless run plays $effect in pass $effect_pass"
start_play
sleep_until_ms $((play_ms + (effect_pass + 15) * 100))
wm_close
wait_exit 5
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status: $(cat "$game/game.log")"
# A sound of pass P starts about P - 1 ticks after the game music; the disk driver keeps time
# by sleeping, so under load its capture falls behind the clock: a quarter either way.
"$tools/e2e-sound" "$capture" "$game" "$effect" $(((effect_pass - 1) * 75)) $(((effect_pass + 1) * 125)) ||
  fail "the captured sound is not what the game plays (capture.raw: raw s16 stereo 44100 Hz)"
