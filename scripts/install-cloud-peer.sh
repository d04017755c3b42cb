#!/usr/bin/env bash
# Installs the cloud tests' peer: npm firebase-server 1.1.0 with firebase
# 7.24.0, exactly as pinned (with integrity hashes) by
# tests/cloud/peer/package-lock.json, into build/cloud-peer (or $1). Installs
# node and npm with apt when they are missing. Package install scripts are not
# run. Safe to run again: it does nothing when the pinned peer is in place.
set -euo pipefail
cd "$(dirname "$0")/.."
dest="${1:-build/cloud-peer}"
src=tests/cloud/peer

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
need=()
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "[peer] installing: ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

mkdir -p "$dest"
if cmp -s "$src/package-lock.json" "$dest/package-lock.json" &&
   [ -f "$dest/node_modules/firebase-server/bin/firebase-server.js" ]; then
  echo "[peer] firebase-server present in $dest"
  exit 0
fi
cp "$src/package.json" "$src/package-lock.json" "$dest/"
echo "[peer] installing the pinned firebase-server into $dest"
(cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
echo "[peer] done (node $(node --version))"
