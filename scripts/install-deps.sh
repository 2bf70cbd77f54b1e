#!/usr/bin/env bash
# Installs what is missing on a fresh Debian machine: `run` for building and playing the game,
# `test` (the default) for that and every test, benchmark and fuzz run.
set -euo pipefail
set_name=${1:-test}
run_packages=(cmake g++ make pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libvorbis-dev libogg-dev)
test_packages=(clang clang-format libclang-rt-dev libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils libx11-dev imagemagick sox procps)
case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  list-run) printf '%s\n' "${run_packages[@]}"; exit 0 ;;
  *) echo "usage: $0 [run|test|list-run]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
