#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those named as arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
names=("$@")
[ ${#names[@]} -eq 0 ] && names=($(cd build/bench/bench && ls bench_* 2>/dev/null))
for n in "${names[@]}"; do build/bench/bench/"$n"; done
