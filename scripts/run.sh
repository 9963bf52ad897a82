#!/usr/bin/env bash
# Installs what is needed, builds, and starts the game on the sample data set.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
BUILD_DIR="${BUILD_DIR:-$here/build}"
cd "$BUILD_DIR/game"
exec ./Vornik.exe "$@"
