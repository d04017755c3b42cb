#!/bin/sh
# Collects every picture the game draws for a before/after comparison of the renderer:
#   tools/shots/capture.sh BUILD OUT
# BUILD is a build folder whose suite has run (e.g. build/debug after `ctest --preset debug`):
# every PNG the tests wrote below it is copied to OUT/suite/ under its own relative path.
# Then BUILD/hellhand-driver plays tools/driver/*.hhs (seed 8, a fresh data folder) at 540x960
# and 1080x1920 into OUT/driver/<script>/<size>/, the Gallery scene into OUT/gallery/<size>/,
# and tools/feel/shots.sh into OUT/feel/. Compare two such folders with tools/shots/compare.py.
set -e
build=$(realpath "$1"); out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
root=$(dirname "$(dirname "$here")")
driver="$build/hellhand-driver"
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 2; }
rm -rf "$out"
mkdir -p "$out/suite"
(cd "$build" && find . -name '*.png' -not -path "./_shots/*" | while read -r f; do
    mkdir -p "$out/suite/$(dirname "$f")"
    cp "$f" "$out/suite/$f"
done)
status=0
for script in "$root"/tools/driver/*.hhs; do
    name=$(basename "$script" .hhs)
    for size in 540x960 1080x1920; do
        dir="$out/driver/$name/$size"
        mkdir -p "$dir"
        (cd "$dir" && "$driver" --seed 8 --data data --size "$size" "$script" >driver.log 2>&1) ||
            { echo "$name at $size stopped:"; tail -2 "$dir/driver.log"; status=1; }
    done
done
for size in 540x960 1080x1920; do
    dir="$out/gallery/$size"
    mkdir -p "$dir"
    printf 'scene Gallery\nscreenshot gallery.png\n' |
        (cd "$dir" && "$driver" --seed 8 --size "$size" - >driver.log 2>&1) || status=1
done
"$root/tools/feel/shots.sh" "$driver" "$out/feel" >"$out/feel.log" 2>&1 || status=1
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out"
exit $status
