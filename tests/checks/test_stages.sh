#!/usr/bin/env bash
# `make test` builds before it tests and fails when any of its stages fails. The real Makefile
# and scripts/test.sh run in a scratch tree where every stage is a stub that logs itself and
# fails on demand, so nothing real is built or tested.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

# shellcheck source=tests/e2e/scratch.sh
. "$source/tests/e2e/scratch.sh"
scratch_dir test_stages "$build"
tree=$scratch
trap 'scratch_remove "$tree"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$tree/scripts" "$tree/bin" "$tree/.ci"
cp "$source/Makefile" "$tree/"
cp "$source/.ci/run" "$tree/.ci/"
cp "$source/scripts/test.sh" "$tree/scripts/"
# One source file in each folder the format check looks in.
for dir in game platform tools tests bench fuzz; do
  mkdir -p "$tree/$dir" && : >"$tree/$dir/stub.cpp"
done

# The stub names its stage after what it stands in for and the tree it is given, logs it, and
# fails when that stage is the one asked to fail.
cat >"$tree/bin/stub" <<'EOF'
#!/usr/bin/env bash
tree_of() {
  while [ $# -gt 1 ]; do
    case $1 in -B | --build | --test-dir) echo "$2"; return ;; esac
    shift
  done
}
case $(basename "$0") in
  install-deps.sh) stage=install-deps ;;
  check-game-includes.sh) stage=includes ;;
  clang-format) stage=format ;;
  ctest) stage=tests:$(tree_of "$@") ;;
  cmake) stage=$([ "$1" = --build ] && echo build || echo configure):$(tree_of "$@") ;;
  ldd) stage=sanitizer-link ;;
  run.sh) stage=fuzz ;;
esac
echo "$stage" >>"$STUB_LOG"
if [ "$stage" = "$STUB_FAIL" ]; then
  echo "stub: $stage fails" >&2
  exit 1
fi
[ "$stage" != sanitizer-link ] || echo "libasan.so.8 => /usr/lib/libasan.so.8"
EOF
chmod +x "$tree/bin/stub"
for tool in cmake ctest clang-format ldd; do ln -s stub "$tree/bin/$tool"; done
cp "$tree/bin/stub" "$tree/scripts/install-deps.sh"
cp "$tree/bin/stub" "$tree/scripts/check-game-includes.sh"
cp "$tree/bin/stub" "$tree/fuzz/run.sh"

# MakeTest FAILING [COMMAND...]: runs `make test` (or COMMAND) with that stage failing (none:
# all pass); sets status and ran, the stages in the order they ran, one line each.
MakeTest() {
  local failing=$1
  shift
  [ $# -gt 0 ] || set -- make -C "$tree" test JOBS=2
  : >"$tree/log"
  status=0
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u BUILD -u SAN_BUILD -u FUZZ_BUILD \
    PATH="$tree/bin:$PATH" STUB_LOG="$tree/log" STUB_FAIL="$failing" "$@" >"$tree/out" 2>&1 ||
    status=$?
  ran=$(uniq "$tree/log")
}

stages=(install-deps configure:build build:build includes format tests:build
  configure:build-san build:build-san sanitizer-link tests:build-san
  configure:build-fuzz build:build-fuzz fuzz)
expected=$(printf '%s\n' "${stages[@]}")
MakeTest none
[ "$status" -eq 0 ] || { cat "$tree/out" >&2; fail "make test failed with every stage passing"; }
[ "$ran" = "$expected" ] || fail "make test ran its stages as" $ran "instead of" "${stages[@]}"

failures=0
for stage in "${stages[@]}"; do
  MakeTest "$stage"
  why=""
  if [ "$status" -eq 0 ]; then
    why="make test passed"
  elif [[ $stage == build:* ]] && grep -qx "tests:${stage#build:}" <<<"$ran"; then
    why="the tests of the tree that failed to build ran all the same"
  fi
  if [ -n "$why" ]; then
    echo "FAIL $stage failing: $why; the stages ran:" $ran >&2
    failures=$((failures + 1))
  else
    echo "ok $stage failing: make test exited $status"
  fi
done
[ "$failures" -eq 0 ] || fail "$failures of ${#stages[@]} failing stages were let through"
# CI is `make test`: it passes and fails with it.
MakeTest none bash "$tree/.ci/run"
[ "$status" -eq 0 ] && [ "$ran" = "$expected" ] ||
  fail "CI ran the stages as" $ran "with status $status, not as make test runs them"
MakeTest tests:build bash "$tree/.ci/run"
[ "$status" -ne 0 ] || fail "CI passed with the plain tests failing"
echo "test_stages: make test builds first and fails when any of its ${#stages[@]} stages fails"
