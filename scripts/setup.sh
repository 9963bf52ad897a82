#!/usr/bin/env bash
# Installs every package the game, its tools and its tests need, from Debian's archive.
# Safe to run again: apt-get skips what is already there.
#   scripts/setup.sh          the packages of the build and the tests
#   scripts/setup.sh --fuzz   and clang with its libFuzzer runtime (scripts/fuzz.sh)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev zlib1g-dev libpng-dev
  libfluidsynth-dev libenet-dev libfltk1.3-dev
  timgm6mb-soundfont fonts-ipafont-gothic fonts-liberation2
  xvfb x11-apps x11-utils imagemagick xdotool
)

if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fc-cache -f >/dev/null 2>&1 || true
fi
