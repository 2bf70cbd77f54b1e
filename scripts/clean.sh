#!/usr/bin/env bash
# Removes build trees but keeps the high score the game stores in each: a clean-up must never
# cost a player their score.
set -euo pipefail
for tree in "$@"; do
  [ -d "$tree" ] || continue
  find "$tree" -mindepth 1 -maxdepth 1 ! -name highscore.dat -exec rm -rf {} +
  rmdir "$tree" 2>/dev/null || true  # gone unless a score is kept in it
done
