#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game
# (scripts/play.sh --help lists them). Installs only what building and playing
# need: no test libraries, no cloud test server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
echo "[play] configuring and building (release)"
cmake --preset release >/dev/null
cmake --build --preset release --target hellhand
echo "[play] starting build/release/hellhand"
exec build/release/hellhand "$@"
