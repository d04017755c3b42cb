#!/bin/sh
# Captures what the game leaves behind, for a before/after comparison of a
# change that must not change what players see or what is saved (a renderer's
# rework, a move of code):
#   tools/snapshot/capture.sh BUILD OUT [--no-suite]
# 1. runs the suite of BUILD (ctest -j8) unless --no-suite (then the PNGs and
#    stores its last run left are taken as they are), so that every screen
#    test and e2e play-through writes its screenshots and saves again;
# 2. plays tools/driver/*.hhs (seed 8, a fresh data folder each, at 1080x1920
#    and 540x960), the Gallery scene (every generated picture) at both sizes
#    and tools/feel/shots.sh into OUT/driver and OUT/feel;
# 3. copies every PNG under BUILD (and OUT) into OUT/png/<path>, and dumps
#    every preferences store (prefs.db) under BUILD and OUT as one sorted
#    text per store into OUT/saves/<path>.txt, wall-clock dates blanked.
# Compare two captures with tools/snapshot/compare.sh BEFORE AFTER.
set -e
build=$(realpath "$1")
out=$2
suite=yes
[ "$3" = "--no-suite" ] && suite=no
root=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
driver="$build/hellhand-driver"

if [ $suite = yes ]; then
    # Old outputs go first: a screenshot no test writes any more must not pass as identical.
    # (The desktop icons the build draws into packaging/ are build outputs, not screenshots.)
    find "$build" -name '*.png' -not -path "$out/*" -not -path "$build/packaging/*" -delete
    find "$build/e2e" -name 'prefs.db*' -delete 2>/dev/null || true
    (cd "$build" && ctest -j8 >"$out/ctest.log" 2>&1) || echo "capture: the suite failed (see $out/ctest.log)"
    tail -3 "$out/ctest.log"
fi

for script in "$root"/tools/driver/*.hhs; do
    name=$(basename "$script" .hhs)
    for size in 1080x1920 540x960; do
        dir="$out/driver/$name/$size"
        mkdir -p "$dir"
        (cd "$dir" && "$driver" --seed 8 --data data --size "$size" "$script" >driver.log 2>&1) ||
            echo "capture: $name at $size stopped: $(tail -1 "$dir/driver.log")"
    done
done
for size in 1080x1920 540x960; do
    dir="$out/driver/Gallery/$size"
    mkdir -p "$dir"
    printf 'scene Gallery\nscreenshot gallery.png\n' |
        (cd "$dir" && "$driver" --seed 8 --size "$size" - >driver.log 2>&1) ||
        echo "capture: the Gallery at $size stopped: $(tail -1 "$dir/driver.log")"
done
"$root"/tools/feel/shots.sh "$driver" "$out/feel" >"$out/feel.log" 2>&1 ||
    echo "capture: a feel script stopped (see $out/feel.log)"

# Lists every file named $1 below BUILD and the runs into OUT/$2.list (as
# build/<path> and run/<path>) and hands each to $3 SOURCE RELATIVE-PATH. The
# desktop icons the build draws into packaging/ are build outputs, not screenshots.
collect() {
    {
        find "$build" -name "$1" -not -path "$out/*" -not -path "$build/packaging/*" |
            sed "s|^$build/|build/|"
        find "$out/driver" "$out/feel" -name "$1" | sed "s|^$out/|run/|"
    } | sort >"$out/$2.list"
    while read -r rel; do
        case $rel in
            build/*) src="$build/${rel#build/}" ;;
            run/*) src="$out/${rel#run/}" ;;
        esac
        mkdir -p "$out/$2/$(dirname "$rel")"
        "$3" "$src" "$rel"
    done <"$out/$2.list"
}
copy_png() { cp "$1" "$out/png/$2"; }
# Dates and times of the wall clock differ from run to run; nothing else may.
blank='s#[0-9]\{4\}[/-][0-9]\{2\}[/-][0-9]\{2\}[ T][0-9]\{2\}:[0-9]\{2\}:[0-9]\{2\}\(\.[0-9]*\)\?\([+-][0-9:]*\|Z\)\?#<date>#g'
dump_store() {
    sqlite3 "file:$1?mode=ro" "SELECT key || '=' || quote(value) FROM prefs ORDER BY key;" |
        sed "$blank" >"$out/saves/$2.txt"
}
collect '*.png' png copy_png
collect prefs.db saves dump_store
echo "capture: $(wc -l <"$out/png.list") screenshots, $(wc -l <"$out/saves.list") stores in $out"
