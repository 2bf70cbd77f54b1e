#!/usr/bin/env bash
# The real program played on an X server with no sound device: its window, the title screen
# and the street drawn exactly as the headless back end draws them, S and an arrow key, and
# the pace of its 10 Hz timer, read off the passes the frames show.
set -euo pipefail
source "$2/tests/e2e/lib.sh"

# Rectangles of the stage: the two numbers of the heads-up display's top line, the street.
time_box=(40 0 150 24)
tracts_box=(450 0 170 24)
street_box=(0 160 640 300)
hero_row_box=(0 190 640 60)     # the hero's row: it stands at (200, 200), 34 x 45 at scale 1.4
below_hero_box=(0 300 640 160) # clear of the hero and of the text its touches write at y 250

check_window() {
  local title geometry hints
  title=$(timeout 60 xdotool getwindowname "$window") || fail "cannot read the window's title"
  [ "$title" = Morlavix ] || fail "the window's title is '$title', not 'Morlavix'"
  geometry=$(timeout 60 xwininfo -id "$window") || fail "xwininfo cannot read the window"
  grep -q '^ *Width: 640$' <<<"$geometry" && grep -q '^ *Height: 500$' <<<"$geometry" ||
    fail "the client area is not 640 x 500:"$'\n'"$geometry"
  hints=$(timeout 60 xprop -id "$window" WM_NORMAL_HINTS) || fail "xprop cannot read the window"
  grep -q 'minimum size: 640 by 500' <<<"$hints" && grep -q 'maximum size: 640 by 500' <<<"$hints" ||
    fail "the window can be resized:"$'\n'"$hints"
  note "window '$title', 640 x 500, not resizable"
}

# index_shown WHAT FIELD UNIT: for every value of FIELD / UNIT that the headless run shows,
# the first frame showing it: WHAT_frame[value] and WHAT_value[frame].
index_shown() {
  local pass value
  declare -gA "$1_frame=()" "$1_value=()"
  local -n frames_by=$1_frame values_by=$1_value
  while read -r pass value; do
    [ "$value" -ge 0 ] || continue
    [ -n "${frames_by[$((value / $3))]:-}" ] && continue
    frames_by[$((value / $3))]=$(frame "$pass")
    values_by[$(frame "$pass")]=$((value / $3))
  done < <(trace_values "$refs/idle.trace" "$2")
}

# shown SHOT WHAT: sets shown to the value the screenshot reads in WHAT's box.
shown() {
  local -n frames_by=$2_frame values_by=$2_value box=$2_box
  matching "$shots/$1.png" "${box[@]}" "${frames_by[@]}"
  [ -n "$match" ] || unmatched "$1" "the $2 in $1.png is none that the headless run shows"
  shown=${values_by[$match]}
}

# at_pass PASS FIELD: the value of FIELD in the headless run's trace at PASS.
at_pass() {
  trace_values "$refs/idle.trace" "$2" | awk -v pass="$1" '$1 == pass { print $2 }'
}

# The first pass from which the idle run's time only runs down, one unit a pass.
quiet_from() {
  trace_values "$refs/idle.trace" timeremaining |
    awk 'BEGIN { before = 600; from = 1 } { if ($2 != before - 1) from = $1; before = $2 } END { print from }'
}

# Holds S, then stands still, then walks. The game is stopped at every look, so each wait is
# for a pass of the game, and the game gets no further than what has been looked at.
play() {
  local quiet resumed
  quiet=$(quiet_from)
  [ $((quiet + 120)) -le "$refs_passes" ] ||
    fail "the headless run has no 10 s in which only the clock changes the time left"
  start_play
  stop_at play-a 1
  a_pass=$pass
  go_on
  stop_at play-b $((a_pass + 10)) "$a_pass"
  b_pass=$pass
  go_on
  stop_at pace-d "$quiet" "$b_pass"
  d_pass=$pass
  resumed=$(now_ms)
  go_on
  sleep 9 # the span the pace is judged over
  halt
  span=$(($(now_ms) - resumed))
  shot pace-e
  which_pass pace-e "$d_pass" "$refs_passes"
  e_pass=$pass
  walk_right
}

# The first look in play reads what the game had at the pass it shows: the time left in
# units of three seconds, never a full 20 at the start, and the tracts left, 10 until the
# first is given.
check_street() {
  local time tracts
  index_shown time timeremaining 30
  index_shown tracts tractsremaining 1
  shown play-a time
  time=$shown
  [ "$time" -eq $(($(at_pass "$a_pass" timeremaining) / 30)) ] && [ "$time" -le 19 ] ||
    fail "play-a.png shows $time units of time left at pass $a_pass"
  shown play-a tracts
  tracts=$shown
  [ "$tracts" -eq "$(at_pass "$a_pass" tractsremaining)" ] ||
    fail "play-a.png shows 'Tracts left: $tracts' at pass $a_pass"
  [ "$(differing "$shots/play-a.png" "$shots/play-b.png" "${street_box[@]}")" -gt 0 ] ||
    fail "nobody moved on the street between play-a.png and play-b.png"
  note "the street of passes $a_pass and $b_pass, as the headless back end draws them;" \
    "time left $time, tracts left $tracts"
}

# Nothing but the clock changes the time left after the officer's strike in the idle run.
# The game ran for span ms between pace-d.png and pace-e.png. Of the passes it made, the first
# may have had its tick before, the second may go on one that waited in the queue, the third
# on the late one a stopped timer gives when it goes on, and every later one waits for a tick
# of its own: a 10 Hz timer allows at most span / 100 + 4 passes and a 5 Hz one span / 200 + 4,
# at any load. Fewer than the second bound, the timer is too slow; a machine that slows the
# game below half its pace would fail this too (it ran 8.85 passes a second with fifty busy
# processes on eight cores). More than the first, the timer is too fast, which a machine too
# loaded to make ten passes a second would hide.
check_pace() {
  local passes=$((e_pass - d_pass)) rate
  rate=$((passes * 100000 / span))
  note "pass $d_pass, then pass $e_pass after $((span / 1000)).$(printf %03d $((span % 1000))) s" \
    "of play: $((rate / 100)).$(printf %02d $((rate % 100))) passes a second"
  [ "$passes" -le $((span / 100 + 4)) ] ||
    fail "$passes passes in $span ms (pace-d.png to pace-e.png): the timer runs fast"
  [ "$passes" -gt $((span / 200 + 4)) ] ||
    fail "$passes passes in $span ms (pace-d.png to pace-e.png): the timer runs slow"
}

# Up to pace-e.png the hero stood still at its start. Walking changes nothing but the hero
# and what its touches write, so the entities below its row still give the pass; against that
# pass's idle frame, only the hero's row differs, from its start to the right. Looks, a pass
# or more apart, until the hero has walked 11 pixels: anything else that changes fails at once.
walk_right() {
  local bounds x=0 y w=0 h deadline=$(($(now_ms) + hang_ms))
  key_down Right
  while [ "$w" -eq 0 ] || [ $((x + w)) -lt 245 ]; do
    [ "$(now_ms)" -lt "$deadline" ] ||
      fail "holding Right for $((hang_ms / 1000)) s did not walk the hero right (moved.png)"
    go_on
    sleep 0.1
    halt
    shot moved
    frames_of "$e_pass" "$(timer_bound)"
    matching "$shots/moved.png" "${below_hero_box[@]}" "${listed[@]}"
    [ -n "$match" ] || unmatched moved "the entities in moved.png are at none of their idle places"
    bounds=$("$tools/e2e-frames" bounds "$shots/moved.png" "$match" "${hero_row_box[@]}") ||
      fail "e2e-frames bounds failed on moved.png"
    read -r x y w h <<<"$bounds"
    [ "$w" -eq 0 ] || { [ "$x" -ge 198 ] && [ "$y" -ge 198 ] && [ $((y + h)) -le 247 ]; } ||
      fail "holding Right changed ${w}x$h pixels at ($x, $y), not the hero walking right (moved.png)"
  done
  key_up Right
  note "holding Right walked the hero $((x + w - 234)) pixels right of its start"
}

e2e_init play "$1"
start_x
references
game_dir play
start_game "$game" SDL_AUDIODRIVER=nosuchdriver
find_window
check_window
wait_title
note "the title screen equals the headless title frame"
play
check_street
check_pace
note "played with no sound device (SDL_AUDIODRIVER=nosuchdriver)"
