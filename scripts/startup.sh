#!/usr/bin/env bash
# Times a windowed start of the real game (built optimised) to the interactive menu: the game runs in
# a real window on a virtual X display (Xvfb, installed when missing) on a fresh data folder, and
# the time is taken from the launch to the log line the loading screen writes as it goes away.
# Repeats the run (default 5 times, or the number given) and prints each figure and the median.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scripts/deps.sh
if ! command -v Xvfb >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends xvfb >/dev/null
fi
cmake --preset release >/dev/null
cmake --build --preset release --target orchardine >/dev/null
game=$PWD/build/release/apps/orchardine/orchardine
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

figures=()
for ((i = 1; i <= runs; ++i)); do
  rm -rf "$work/data"
  start=$(date +%s.%N)
  finished=""
  while IFS= read -r line; do
    if [ -z "$finished" ] && [[ "$line" == *"[Loading]: finished"* ]]; then
      finished=$(awk -v now="$(date +%s.%N)" -v start="$start" 'BEGIN { print now - start }')
      inside=$(sed 's/.*finished \([0-9.]*\) s.*/\1/' <<<"$line")
    fi
  done < <(DISPLAY=$display "$game" --data-dir "$work/data" --seconds 3 2>&1)
  [ -n "$finished" ] || { echo "run $i: the loading screen did not finish" >&2; exit 1; }
  printf 'run %d: interactive menu %.2f s after launch (%s s by the game'"'"'s own clock)\n' "$i" "$finished" "$inside"
  figures+=("$finished")
done
median=$(printf '%s\n' "${figures[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
printf 'windowed start to the interactive menu: median %.2f s of %d runs (Xvfb, llvmpipe)\n' "$median" "$runs"
