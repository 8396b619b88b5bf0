#!/usr/bin/env bash
# Builds the test suite under AddressSanitizer and UBSan and runs it, then (without arguments) the
# browser build and its test in Chromium. With CI=true warnings are errors and unformatted sources
# fail.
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

# A full run also builds the browser version and plays it in Chromium (a filtered run names ctest
# tests and skips it). The page's test talks to this build's cloud back end.
if [ $# -eq 0 ]; then
  scripts/web.sh
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  ORCHARDINE_CLOUD="build/$preset/apps/orchardine-cloud/orchardine-cloud" node --test tests/web/
fi
