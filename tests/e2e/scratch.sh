# Scratch folders of the scripted checks (sourced), all under BUILD/test-scratch/: one per run,
# named after the check and its shell's process id. ctest ends a check at its timeout with
# SIGKILL, which no trap sees, so each run first sweeps what dead runs of its check left.
# shellcheck shell=bash

# scratch_dir NAME BUILD: sets scratch to a new empty folder for this run of check NAME.
scratch_dir() {
  local root=$2/test-scratch stale
  mkdir -p "$root"
  for stale in "$root/$1".*; do
    [ -d "$stale" ] || continue
    kill -0 "${stale##*.}" 2>/dev/null || scratch_remove "$stale"
  done
  scratch=$root/$1.$$
  scratch_remove "$scratch"
  mkdir -p "$scratch"
}

# scratch_own PID: a process to end if this run is killed before it can end it itself; its
# start time tells it from a later process that got the same id.
scratch_own() {
  echo "$1 $(scratch_started "$1")" >>"$scratch/processes"
}

scratch_started() {
  awk '{ sub(/^.*\) /, ""); print $20 }' "/proc/$1/stat" 2>/dev/null || true
}

# scratch_remove DIR: the folder and what a killed run left in it: processes, mounts,
# immutable files.
scratch_remove() {
  local pid started mount
  [ -e "$1" ] || return 0
  if [ -f "$1/processes" ]; then
    while read -r pid started; do
      [ -z "$started" ] || [ "$(scratch_started "$pid")" != "$started" ] || kill -9 "$pid" 2>/dev/null || true
    done <"$1/processes"
  fi
  while read -r mount; do
    umount -l "$mount" 2>/dev/null || true
  done < <(awk -v dir="$1/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r)
  chattr -R -i "$1" 2>/dev/null || true
  rm -rf "$1"
}
