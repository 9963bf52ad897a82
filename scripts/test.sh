#!/usr/bin/env bash
# Everything from a fresh machine to a passing test run: packages, build, tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
BUILD_DIR="${BUILD_DIR:-$here/build}"
ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure --timeout 300
