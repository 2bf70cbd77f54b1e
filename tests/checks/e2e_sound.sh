#!/usr/bin/env bash
# The real program's sound, captured by SDL's disk audio driver: the title music on the title
# screen, then the game music with the first effect of play mixed in when the game plays it.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

# Sets effect_pass and effect to the first pass of the headless run that plays a sound.
first_effect() {
  local found
  found=$(awk 'match($0, /"sounds":\["[^"]+"/) {
      sound = substr($0, RSTART + 11, RLENGTH - 12)
      match($0, /"pass":[0-9]+/)
      print substr($0, RSTART + 7, RLENGTH - 7), sound
      exit
    }' "$refs/idle.trace")
  [ -n "$found" ] || fail "the headless run plays no sound in its $refs_passes passes"
  read -r effect_pass effect <<<"$found"
}

# Frames of audio the disk driver has written so far: it writes as it plays, at its own pace.
captured() {
  echo $(($(stat -c %s "$capture" 2>/dev/null || echo 0) / 4))
}

# wait_captured FRAMES: until the capture holds that many frames.
wait_captured() {
  local deadline=$(($(now_ms) + hang_ms))
  until [ "$(captured)" -ge "$1" ]; do
    [ "$(now_ms)" -lt "$deadline" ] ||
      fail "in $((hang_ms / 1000)) s the capture grew to $(captured) frames, not to $1"
    sleep 0.05
  done
}

# Looks at the game, stopped, until it shows the effect's pass P; sets first and last to the
# frames the capture held at the last look at pass P - 2 or earlier (pass P had not begun,
# nor played the effect) and at the first look at pass P or later. The effect lands in the
# next block the sound output mixes: at most one block is mixed and not yet written, one may
# be written and not yet in the file, and one more is to spare.
bracket_effect() {
  local size deadline=$(($(now_ms) + hang_ms)) left
  first=0
  pass=1
  while :; do
    halt
    size=$(captured)
    shot_pass playing "$pass"
    [ "$pass" -lt "$effect_pass" ] || break
    [ "$pass" -ge $((effect_pass - 1)) ] || first=$size
    [ "$(now_ms)" -lt "$deadline" ] || fail "in $((hang_ms / 1000)) s the game did not reach pass $effect_pass"
    left=$((effect_pass - 4 - pass > 1 ? effect_pass - 4 - pass : 1))
    go_on
    sleep "$((left / 10)).$((left % 10))"
  done
  last=$((size + 3 * 1024))
}

e2e_init sound "$1"
[ -x "$tools/e2e-sound" ] || fail "$tools/e2e-sound is missing: build it first"
start_x
references
game_dir sound
capture=$game/capture.raw
start_game "$game" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture"
find_window
wait_title
# The title music, alone, for 1.5 s of what is played.
wait_captured $(($(captured) + 66150))
first_effect
note "the headless run plays $effect in pass $effect_pass"
start_play
bracket_effect
note "$effect is due between frames $first and $last of the capture"
# The effect's whole window of comparison is played before the window closes.
go_on
stop_at playing $((effect_pass + 15)) "$pass"
go_on
wm_close
wait_exit
[ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status: $(cat "$game/game.log")"
"$tools/e2e-sound" "$capture" "$game" "$effect" "$first" "$last" ||
  fail "the captured sound is not what the game plays (capture.raw: raw s16 stereo 44100 Hz)"
note "the title music, the game music and $effect mixed in when the game plays it"
