#!/usr/bin/env bash
# Installs, by Debian package name, what the machine lacks for one purpose:
#
#   scripts/install-deps.sh play      building and playing the game (scripts/play.sh)
#   scripts/install-deps.sh package   that and making the Debian package (scripts/package.sh)
#   scripts/install-deps.sh [test]    everything: the tests, benchmarks, CI checks and the
#                                     cloud tests' peer as well (scripts/test.sh, .ci/run)
#
# Safe to run again: it only installs what is missing.
set -euo pipefail
what="${1:-test}"

# Compiling the game and what it opens at run time.
play=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-gfx-dev
  nlohmann-json3-dev libfmt-dev libsqlite3-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-dejavu-extra ca-certificates
)
# CPack's Debian generator reads the program's libraries with dpkg-shlibdeps and file.
package=(dpkg-dev file)
# The tests, benchmarks and CI's checks.
test=(
  ccache git libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openssl clang-format desktop-file-utils appstream
)

case "$what" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  test) packages=("${play[@]}" "${package[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [play|package|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "[deps] all packages present ($what)"
else
  echo "[deps] installing ($what): ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  echo "[deps] done"
fi

# The cloud tests' peer (node and the pinned npm packages).
if [ "$what" = test ]; then
  "$(dirname "$0")/install-cloud-peer.sh"
fi
