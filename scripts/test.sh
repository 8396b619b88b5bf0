#!/usr/bin/env bash
# Builds the test suite under AddressSanitizer and UBSan and runs it. With CI=true warnings are errors
# and unformatted sources fail.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
preset=test
if [ "${CI:-}" = "true" ]; then
  preset=ci
  scripts/format.sh --check # unformatted sources fail CI; scripts/format.sh formats them
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The fuzz targets (clang, libFuzzer) for the suite's short fuzz run.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:suppressions=$PWD/tests/asan.supp}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --preset "$preset" "$@"
