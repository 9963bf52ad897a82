#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs the tests there (the screenshot check aside). Slower than the normal run, so it is not
# part of CI; run it before landing changes to memory-heavy code.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$here/build-asan}"
bash "$here/scripts/setup.sh"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$here" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMRISK_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
# fontconfig keeps a little memory of its own for the life of the process.
supp="$BUILD_DIR/lsan.supp"
echo "leak:libfontconfig.so" >"$supp"
LSAN_OPTIONS="suppressions=$supp" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure --timeout 300 -E xvfb_screenshots
