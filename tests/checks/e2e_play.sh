#!/usr/bin/env bash
# The real program played on an X server with no sound device: its window, the title screen
# and the street drawn exactly as the headless back end draws them, S and an arrow key, and
# ten passes a second read off the heads-up display.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

# Rectangles of the stage: the two numbers of the heads-up display's top line, the street.
time_box=(40 0 150 24)
tracts_box=(450 0 170 24)
street_box=(0 160 640 300)
hero_row_box=(0 190 640 60)     # the hero's row: it stands at (200, 200), 34 x 45 at scale 1.4
below_hero_box=(0 300 640 160) # clear of the hero and of the text its touches write at y 250
idle_passes=300

check_window() {
  local title geometry hints
  title=$(timeout 5 xdotool getwindowname "$window") || fail "cannot read the window's title"
  [ "$title" = Morlavix ] || fail "the window's title is '$title', not 'Morlavix'"
  geometry=$(timeout 5 xwininfo -id "$window") || fail "xwininfo cannot read the window"
  grep -q '^ *Width: 640$' <<<"$geometry" && grep -q '^ *Height: 500$' <<<"$geometry" ||
    fail "the client area is not 640 x 500:"$'\n'"$geometry"
  hints=$(timeout 5 xprop -id "$window" WM_NORMAL_HINTS) || fail "xprop cannot read the window"
  grep -q 'minimum size: 640 by 500' <<<"$hints" && grep -q 'maximum size: 640 by 500' <<<"$hints" ||
    fail "the window can be resized:"$'\n'"$hints"
  note "window '$title', 640 x 500, not resizable"
}

# For every time left that the headless run shows, the first frame showing it.
index_time_shown() {
  local pass left
  declare -gA time_frame=() time_value=()
  while read -r pass left; do
    [ "$pass" -le "$idle_passes" ] && [ "$left" -ge 0 ] || continue
    [ -n "${time_frame[$((left / 30))]:-}" ] && continue
    time_frame[$((left / 30))]=$(frame "$pass")
    time_value[$(frame "$pass")]=$((left / 30))
  done < <(trace_values "$refs/idle.trace" timeremaining)
}

# time_shown SHOT: sets shown to the "Time left" the screenshot reads.
time_shown() {
  matching "$shots/$1.png" "${time_box[@]}" "${time_frame[@]}"
  [ -n "$match" ] || unmatched "$1" "the time left in $1.png is none that the headless run shows"
  shown=${time_value[$match]}
}

# frames_of FIRST LAST: sets listed to the headless frames of those passes, once written.
frames_of() {
  local p last=$(($2 < idle_passes ? $2 : idle_passes))
  refs_ready "$last"
  listed=()
  for ((p = $1; p <= last; p++)); do listed+=("$(frame "$p")"); done
}

# which_pass SHOT FIRST LAST: sets pass to the headless pass whose frame equals the screenshot.
which_pass() {
  frames_of "$2" "$3"
  matching "$shots/$1.png" 0 0 640 500 "${listed[@]}"
  [ -n "$match" ] || unmatched "$1" "$1.png equals no headless frame of passes $2 to $3"
  pass=$((10#$(basename "$match" .png | tr -dc 0-9)))
}

# The first pass from which the idle run's time only runs down, one unit a pass.
quiet_from() {
  trace_values "$refs/idle.trace" timeremaining |
    awk 'BEGIN { before = 600; from = 1 } { if ($2 != before - 1) from = $1; before = $2 } END { print from }'
}

# Screenshots on a schedule of the game's passes, as play goes on; they are looked at later,
# so that nothing here waits for the headless frames. Holds S, then stands still, then walks.
play() {
  local quiet
  quiet=$(quiet_from)
  [ $((quiet + 120)) -le "$idle_passes" ] ||
    fail "the headless run has no 10 s in which only the clock changes the time left"
  start_play
  shot play-a
  sleep 1
  shot play-b
  sleep_until_ms $((play_ms + quiet * 100 + 500))
  d_ms=$(now_ms)
  shot pace-d
  sleep_until_ms $((d_ms + 9000))
  e_ms=$(now_ms)
  shot pace-e
  key_down Right
  sleep 1
  shot moved
  key_up Right
}

check_street() {
  local a
  which_pass play-a 1 80
  a=$pass
  time_shown play-a
  [ "$shown" -le 19 ] || fail "the display shows $shown units of time left at the start"
  [ "$(differing "$shots/play-a.png" "$(frame 1)" "${tracts_box[@]}")" -eq 0 ] ||
    fail "play-a.png does not show 'Tracts left: 10'"
  which_pass play-b $((a + 1)) $((a + 100))
  [ "$(differing "$shots/play-a.png" "$shots/play-b.png" "${street_box[@]}")" -gt 0 ] ||
    fail "nobody moved on the street between play-a.png and play-b.png"
  note "the street of passes $a and $pass, as the headless back end draws them; time left $shown"
}

# Nothing but the clock changes the time left after the officer's strike in the idle run.
# The passes themselves, known from the frames, must come ten a second within 15 %.
check_pace() {
  local d d_pass rate
  which_pass pace-d "$(quiet_from)" "$idle_passes"
  d_pass=$pass
  time_shown pace-d
  d=$shown
  time_shown pace-e
  which_pass pace-e "$d_pass" "$idle_passes"
  rate=$(((pass - d_pass) * 100000 / (e_ms - d_ms)))
  note "time left $d at pass $d_pass, $(((e_ms - d_ms) / 1000)) s later $shown at pass $pass:" \
    "$((rate / 100)).$(printf %02d $((rate % 100))) passes a second"
  [ $((d - shown)) -ge 2 ] && [ $((d - shown)) -le 4 ] ||
    fail "in 9 s the time left fell from $d to $shown, not by 3 (pace-d.png, pace-e.png)"
  [ "$rate" -ge 850 ] && [ "$rate" -le 1150 ] ||
    fail "passes $d_pass to $pass took $((e_ms - d_ms)) ms, not ten passes a second"
}

# Up to pace-e.png the hero stood still at its start. Walking changes nothing but the hero
# and what its touches write, so the entities below its row still give the pass; against that
# pass's idle frame, only the hero's row differs, from its start to the right.
check_hero_moves() {
  local bounds x y w h
  frames_of "$pass" $((pass + 30))
  matching "$shots/moved.png" "${below_hero_box[@]}" "${listed[@]}"
  [ -n "$match" ] || unmatched moved "the entities in moved.png are at none of their idle places"
  bounds=$("$tools/e2e-frames" bounds "$shots/moved.png" "$match" "${hero_row_box[@]}") ||
    fail "e2e-frames bounds failed on moved.png"
  read -r x y w h <<<"$bounds"
  [ "$w" -gt 0 ] || fail "holding Right did not move the hero (moved.png)"
  [ "$x" -ge 198 ] && [ "$y" -ge 198 ] && [ $((y + h)) -le 247 ] && [ $((x + w)) -ge 245 ] ||
    fail "holding Right changed ${w}x$h pixels at ($x, $y), not the hero walking right (moved.png)"
  note "holding Right walked the hero $((x + w - 234)) pixels right of its start"
}

e2e_init play "$1"
start_x
references "$idle_passes"
game_dir play
start_game "$game" SDL_AUDIODRIVER=nosuchdriver
find_window
check_window
wait_title
note "the title screen equals the headless title frame"
play
refs_ready "$idle_passes"
index_time_shown
check_street
check_pace
check_hero_moves
note "played with no sound device (SDL_AUDIODRIVER=nosuchdriver)"
