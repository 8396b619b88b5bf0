#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (the "fuzz" preset, under build/fuzz) and runs them.
#   scripts/fuzz.sh                       each target for 60 s; new inputs go into its corpus folder
#   scripts/fuzz.sh NAME [SECONDS] [...]  one target (save_reader, asset_loader), more libFuzzer options after
#   scripts/fuzz.sh --smoke               the test suite's run: each target over its corpus plus a few
#                                         thousand mutations, leaving the corpus folders as they are
# A crash leaves its input as crash-* in the current folder; rerun it with build/fuzz/tests/fuzz/fuzz_NAME FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
fuzz=tests/fuzz
targets=(save_reader asset_loader)
common=(-timeout=10 -rss_limit_mb=2048 -max_len=8192)
# Inputs of the smoke run (corpus included): the asset loader goes through files and is slower.
declare -A smoke_runs=([save_reader]=4000 [asset_loader]=2000)

if [ "${1:-}" = "--smoke" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for name in "${targets[@]}"; do
    mkdir -p "$scratch/$name"
    echo "fuzz_$name: corpus plus mutations"
    # New inputs go to the scratch folder (the first one named), and so do crashes.
    status=0
    build/fuzz/$fuzz/fuzz_"$name" "${common[@]}" -runs="${smoke_runs[$name]}" -seed=1 -dict="$fuzz/$name/$name.dict" \
      -artifact_prefix="$scratch/" -print_final_stats=1 "$scratch/$name" "$fuzz/$name/corpus" \
      >"$scratch/$name.log" 2>&1 || status=$?
    grep -E '^(INFO: seed|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/$name.log" || true
    if [ "$status" -ne 0 ]; then
      echo "fuzz_$name failed (exit $status):"
      tail -n 60 "$scratch/$name.log"
      for found in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-*; do
        [ -e "$found" ] && { echo "input $found:"; od -c "$found" | head -20; }
      done
      exit 1
    fi
  done
  echo "fuzzers: no findings"
  exit 0
fi

[ $# -gt 0 ] && targets=("$1") && shift
seconds="${1:-60}"
[ $# -gt 0 ] && shift
for name in "${targets[@]}"; do
  build/fuzz/$fuzz/fuzz_"$name" "${common[@]}" -max_total_time="$seconds" -dict="$fuzz/$name/$name.dict" "$@" \
    "$fuzz/$name/corpus"
done
