#!/usr/bin/env bash
# The committed graphics/ and sounds/ are exactly what the asset generator writes,
# byte for byte, with no file missing or left over.
set -euo pipefail
build=$1
source=$2
# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir assets_regenerate "$build"
out=$scratch
trap 'scratch_remove "$out"' EXIT
"$build/morlavix-assetgen" "$out"
status=0
for dir in graphics sounds; do
  if ! diff -r "$source/$dir" "$out/$dir"; then
    echo "$dir/ differs from what morlavix-assetgen writes now" >&2
    status=1
  fi
done
exit $status
