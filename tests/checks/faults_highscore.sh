#!/usr/bin/env bash
# "highscore.dat" where writes cannot go through: a read-only folder, an immutable file, a full
# disk. The game plays to its end, says so in one line and leaves the file as it was.
# Needs root for the mounts; each case that cannot be set up here is skipped with a message.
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
Skip() {
  echo "skip: $1"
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
  local name=$1 dir="$work/$1"
  shift
  Folder "$dir.rw" "$@"
  mkdir -p "$dir"
  if ! mount --bind "$dir.rw" "$dir" 2>/dev/null; then
    Skip "$name: bind mounts are not permitted here"
    return
  fi
  mounts+=("$dir")
  if ! mount -o remount,ro,bind "$dir" 2>/dev/null; then
    Skip "$name: cannot remount read-only"
    return
  fi
  Check "$name" "$dir"
}
ReadOnly read-only-folder-long-file "\x2c\x01$(head -c 1048576 /dev/zero | tr '\0' 'q')"
ReadOnly read-only-folder-no-file

# Immutable: root may write a chmod 444 file, but not one with the immutable flag.
Folder "$work/immutable" '\x07'
if chattr +i "$work/immutable/highscore.dat" 2>/dev/null; then
  immutable+=("$work/immutable/highscore.dat")
  Check immutable-one-byte-file "$work/immutable"
else
  Skip "immutable-one-byte-file: chattr +i is not supported on $(df --output=fstype "$work" | tail -1)"
fi

# Full disk: a small tmpfs filled to the last block. Writing into an existing block still
# works there, so the cases are the ones that need a new block: an empty file, a missing one.
FullDisk() {
  local name=$1 dir="$work/$1"
  shift
  mkdir -p "$dir"
  if ! mount -t tmpfs -o size=64k tmpfs "$dir" 2>/dev/null; then
    Skip "$name: mounting a tmpfs is not permitted here"
    return
  fi
  mounts+=("$dir")
  Folder "$dir" "$@"
  head -c 1048576 /dev/zero >"$dir/filler" 2>/dev/null || true
  Check "$name" "$dir"
}
FullDisk full-disk-empty-file ''
FullDisk full-disk-no-file

echo "$failures failed, $skips skipped"
[ "$failures" -eq 0 ]
