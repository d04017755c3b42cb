#!/bin/sh
# Renders the feel scripts (tools/feel/*.hhs) at phone and portrait sizes.
#   tools/feel/shots.sh DRIVER OUT [SCRIPT...]
# Each script runs on a fresh data folder with seed 8, once at 540x960 and
# once at 1080x1920; its screenshots land in OUT/<script>/<size>/.
set -e
status=0
driver=$(realpath "$1"); out=$2; shift 2
here=$(dirname "$(realpath "$0")")
[ $# -gt 0 ] || set -- "$here"/*.hhs
for script in "$@"; do
    script=$(realpath "$script")
    name=$(basename "$script" .hhs)
    for size in 540x960 1080x1920; do
        dir="$out/$name/$size"
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && "$driver" --seed 8 --data data --size "$size" "$script" >driver.log 2>&1) ||
            { echo "$name at $size stopped:"; tail -2 "$dir/driver.log"; status=1; }
        echo "$name $size: $(ls "$dir"/*.png | wc -l) shots"
    done
done
exit $status
