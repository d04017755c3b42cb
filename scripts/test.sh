#!/usr/bin/env bash
# Builds everything (debug) and runs every test. With PRESET=asan it uses the
# sanitizer build instead, with PRESET=release the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-debug}"
scripts/install-deps.sh
echo "[test] configuring and building ($preset)"
# CI sets HELLHAND_WERROR=ON: a warning fails its builds.
cmake --preset "$preset" -DHELLHAND_WERROR="${HELLHAND_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset"
echo "[test] running the test suite ($preset)"
jobs=$(nproc)
# A configure that found no GoogleTest would build no tests: that is a failure here.
ctest --preset "$preset" -j "$jobs" --no-tests=error
