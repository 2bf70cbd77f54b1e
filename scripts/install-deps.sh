#!/usr/bin/env bash
# Installs what the build, the game and the tests need on a fresh Debian machine.
set -euo pipefail
packages=(cmake g++ make pkg-config clang clang-format libclang-rt-dev
  libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libvorbis-dev libogg-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils libx11-dev imagemagick sox)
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
