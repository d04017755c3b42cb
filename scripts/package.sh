#!/usr/bin/env bash
# Builds the game's Debian package with CPack: a release build under /usr
# with its menu entry, icons and metainfo, written to
# build/package/hellhand_<version>_<arch>.deb. Install and remove it with
#   sudo apt install ./build/package/hellhand_<version>_<arch>.deb
#   sudo apt remove hellhand
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
echo "[package] configuring and building (release, no tests)"
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHELLHAND_TESTS=OFF -DHELLHAND_BENCH=OFF -DHELLHAND_WERROR="${HELLHAND_WERROR:-OFF}" >/dev/null
cmake --build build/package
echo "[package] packing"
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls -t build/package/hellhand_*.deb | head -1)
echo "[package] $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
echo "[package] install: sudo apt install ./$deb   remove: sudo apt remove hellhand"
