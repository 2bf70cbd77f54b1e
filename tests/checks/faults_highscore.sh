#!/usr/bin/env bash
# "highscore.dat" where writes cannot go through: a read-only folder, an immutable file, a full
# disk. The game plays to its end, says so in one line and leaves the file as it was.
# Needs root for the mounts and the immutable flag; a case that cannot be set up here is
# skipped, saying why, and when every case is skipped the check exits 77, which ctest shows as
# skipped. A run that checked some cases passes when those passed.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
replay="$build/morlavix-replay"
[ -x "$replay" ] || { echo "no $replay: build it first" >&2; exit 1; }

# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir faults_highscore "$build"
work=$scratch
mounts=()
immutable=()
Cleanup() {
  local m f
  for f in "${immutable[@]}"; do chattr -i "$f" 2>/dev/null || true; done
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap Cleanup EXIT
# Z writes on every pass it is held; then time runs out and the game-over write comes too.
printf '20* z\n700*\n' >"$work/script.keys"

failures=0
skips=0
checked=0
# Skip CASE MESSAGE: MESSAGE is what the refused set-up step said, of which the first line
# tells; most often the cause is a user without the rights, which the tool's own words do not
# always name.
Skip() {
  local cause=${2%%$'\n'*}
  [ "$(id -u)" -eq 0 ] || cause="needs root, and this check runs as $(id -un): $cause"
  echo "skip $1: $cause"
  skips=$((skips + 1))
}

# A game folder: the assets linked in, and the high-score bytes given (none: no file).
Folder() {
  mkdir -p "$1"
  ln -s "$source/graphics" "$1/graphics"
  ln -s "$source/sounds" "$1/sounds"
  if [ $# -gt 1 ]; then printf '%b' "$2" >"$1/highscore.dat"; fi
}

# Check NAME DIR: plays DIR to game over; the file must be byte for byte what it was before
# (or still missing) and the trouble reported in exactly one line naming it.
Check() {
  local name=$1 dir=$2 before="$work/$1.before" status=0 lines why=""
  checked=$((checked + 1))
  rm -f "$before"
  [ -e "$dir/highscore.dat" ] && cp "$dir/highscore.dat" "$before"
  timeout 120 "$replay" --dir "$dir" "$work/script.keys" >"$work/out" 2>"$work/err" || status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 0 ]; then
    why="exit status $status"
  elif ! tail -n 1 "$work/out" | grep -q '"end":"gameover"'; then
    why="did not play to game over"
  elif [ "$lines" -ne 1 ] || ! grep -q 'highscore.dat' "$work/err"; then
    why="expected one line naming highscore.dat on stderr, got $lines"
  elif [ -e "$before" ] && ! cmp -s "$before" "$dir/highscore.dat"; then
    why="the file changed"
  elif [ ! -e "$before" ] && [ -s "$dir/highscore.dat" ]; then
    why="a file appeared with bytes in it"
  fi
  if [ -n "$why" ]; then
    echo "FAIL $name: $why" >&2
    sed 's/^/  | /' "$work/err" | head -n 5 >&2
    failures=$((failures + 1))
  else
    echo "ok $name: $(cat "$work/err")"
  fi
}

# Read-only: the folder bind-mounted read-only, with a long file and with none at all.
ReadOnly() {
  local name=$1 dir="$work/$1" said
  shift
  Folder "$dir.rw" "$@"
  mkdir -p "$dir"
  if ! said=$(mount --bind "$dir.rw" "$dir" 2>&1); then
    Skip "$name" "cannot bind-mount the folder: $said"
    return
  fi
  mounts+=("$dir")
  if ! said=$(mount -o remount,ro,bind "$dir" 2>&1); then
    Skip "$name" "cannot remount the folder read-only: $said"
    return
  fi
  Check "$name" "$dir"
}
ReadOnly read-only-folder-long-file "\x2c\x01$(head -c 1048576 /dev/zero | tr '\0' 'q')"
ReadOnly read-only-folder-no-file

# Immutable: root may write a chmod 444 file, but not one with the immutable flag.
Folder "$work/immutable" '\x07'
if said=$(chattr +i "$work/immutable/highscore.dat" 2>&1); then
  immutable+=("$work/immutable/highscore.dat")
  Check immutable-one-byte-file "$work/immutable"
else
  Skip immutable-one-byte-file \
    "cannot set the immutable flag on a file on $(df --output=fstype "$work" | tail -1): $said"
fi

# Full disk: a small tmpfs filled to the last block. Writing into an existing block still
# works there, so the cases are the ones that need a new block: an empty file, a missing one.
FullDisk() {
  local name=$1 dir="$work/$1" said
  shift
  mkdir -p "$dir"
  if ! said=$(mount -t tmpfs -o size=64k tmpfs "$dir" 2>&1); then
    Skip "$name" "cannot mount a small tmpfs: $said"
    return
  fi
  mounts+=("$dir")
  Folder "$dir" "$@"
  head -c 1048576 /dev/zero >"$dir/filler" 2>/dev/null || true
  Check "$name" "$dir"
}
FullDisk full-disk-empty-file ''
FullDisk full-disk-no-file

echo "$checked cases checked, $failures failed, $skips skipped"
[ "$failures" -eq 0 ] || exit 1
[ "$checked" -gt 0 ] || exit 77
