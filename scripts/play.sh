#!/usr/bin/env bash
# Builds the game and its tools (optimised, build/release) and starts the game; extra arguments go
# to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/apps/orchardine/orchardine "$@"
