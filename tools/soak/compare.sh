#!/bin/sh
# Memory of the game against a bare SDL window, both run at the same time:
#   tools/soak/compare.sh BUILD_DIR SECONDS [software|gpu] [OUT_DIR]
# Runs `hellhand-soak play SECONDS` and `hellhand-soak-bare SECONDS` side by
# side, each in its own virtual display under /usr/bin/time -v, and prints for
# each the peak resident memory, the lowest and highest resident memory after
# the first minute, and the game's ratios to the bare window.
set -e
build=$(realpath "$1"); seconds=$2; renderer=${3:-gpu}; out=${4:-$(mktemp -d)}
mkdir -p "$out"
xvfb="xvfb-run -a -s"
screen="-screen 0 1920x1080x24"
$xvfb "$screen" /usr/bin/time -v "$build/hellhand-soak" play "$seconds" --renderer "$renderer" >"$out/game.log" 2>&1 &
game=$!
$xvfb "$screen" /usr/bin/time -v "$build/hellhand-soak-bare" "$seconds" --renderer "$renderer" >"$out/bare.log" 2>&1 &
bare=$!
wait $game $bare
# peak KiB, then the lowest and highest "rss T X MiB" line from T >= 60 on
figures() {
    awk '/Maximum resident set size/ { peak = $6 / 1024 }
         /^rss [0-9]/ && $2 >= 60 { if (lo == "" || $3 < lo) lo = $3; if ($3 > hi) hi = $3 }
         END { printf "%.1f %s %s\n", peak, (lo == "" ? "-" : lo), (hi == "" ? "-" : hi) }' "$1"
}
set -- $(figures "$out/game.log") $(figures "$out/bare.log")
echo "renderer $renderer, $seconds s, logs in $out"
echo "hellhand:    peak $1 MiB, after the first minute $2-$3 MiB"
echo "bare window: peak $4 MiB, after the first minute $5-$6 MiB"
awk -v g="$1" -v b="$4" -v gh="$3" -v bh="$6" 'BEGIN {
    printf "ratio of the peaks %.2f", g / b
    if (gh != "-" && bh != "-") printf ", of the highest after the first minute %.2f", gh / bh
    printf "\n" }'
