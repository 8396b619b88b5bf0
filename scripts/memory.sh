#!/usr/bin/env bash
# Peak memory (resident set) of the real game, built optimised: a headless start (null renderer, 10 s
# of play by the bot) and a 60 s run drawn offscreen through Mesa's llvmpipe with the bot playing.
# The drawn figure includes the software driver's own memory; the last line says what a bare GL
# context of the same size costs, measured the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orchardine orchardine-gl-baseline >/dev/null
game=build/release/apps/orchardine/orchardine
baseline=build/release/tools/glbaseline/orchardine-gl-baseline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident set in MB of the command given, from /usr/bin/time.
peak() {
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
  echo $(($(cat "$work/peak") / 1024))
}

headless=$(peak "$game" --headless --autoplay --seed 1 --data-dir "$work/headless" --seconds 10)
drawn=$(peak "$game" --headless --autoplay --seed 1 --data-dir "$work/drawn" --seconds 60 \
  --screenshot "$work/end.png")
driver=$(peak "$baseline" --size 540x960 --frames 600)
echo "peak RSS headless start (null renderer): ${headless} MB"
echo "peak RSS 60 s drawn run (llvmpipe, 540x960): ${drawn} MB"
echo "of which a bare llvmpipe context: ${driver} MB, the game's own: $((drawn - driver)) MB"
