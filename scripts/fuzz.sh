#!/usr/bin/env bash
# Fuzzes every loader of outside input: builds the targets of tests/fuzz with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/, runs each for the budget
# and prints executions and findings per target. Not part of the test run.
#
#   scripts/fuzz.sh [seconds per target] [target ...]     (default 60 s, every target)
#
# Each target's corpus grows in build-fuzz/fuzz-corpus/<target>/ from its seeds (the sample
# data); a finding is kept as build-fuzz/fuzz-findings/<target>/crash-* (or leak-, timeout-,
# oom-) and can be replayed with: build-fuzz/tests/fuzz/fuzz_<target> <that file>.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
budget="${1:-60}"
shift || true
BUILD_DIR="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${JOBS:-6}"

bash "$here/scripts/setup.sh" --fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g"
cmake -S "$here" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTAMRISK_FUZZ=ON -DTAMRISK_TESTS=OFF -DTAMRISK_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" -j "$jobs" --target fuzz_targets

list="$BUILD_DIR/fuzz_targets_generated.txt"
supp="$BUILD_DIR/lsan.supp"
echo "leak:libfontconfig.so" >"$supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export LSAN_OPTIONS="suppressions=$supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

printf '%-18s %12s %9s  %s\n' target executions findings "corpus / findings"
total_findings=0
while IFS='|' read -r name program seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  corpus="$BUILD_DIR/fuzz-corpus/$name"
  findings="$BUILD_DIR/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  # The seeds join the corpus (libFuzzer reads every extra folder or file given to it).
  seedArgs=()
  IFS='|' read -ra seedList <<<"$seeds"
  for s in "${seedList[@]}"; do
    if [ -d "$s" ]; then seedArgs+=("$s"); elif [ -f "$s" ]; then cp -n "$s" "$corpus/" 2>/dev/null || true; fi
  done
  log="$BUILD_DIR/fuzz-findings/$name.log"
  # -fork would go on past a finding; one process stops at the first, which is enough to
  # show that a target needs a look.
  set +e
  "$program" -max_total_time="$budget" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -max_len=1048576 -artifact_prefix="$findings/" "$corpus" "${seedArgs[@]}" >"$log" 2>&1
  set -e
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  found="$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | wc -l)"
  total_findings=$((total_findings + found))
  printf '%-18s %12s %9s  %s\n' "$name" "${execs:-?}" "$found" "$corpus  $findings"
done <"$list"
[ "$total_findings" -eq 0 ]
