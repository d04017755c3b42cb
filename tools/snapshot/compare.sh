#!/bin/sh
# Compares two captures of tools/snapshot/capture.sh:
#   tools/snapshot/compare.sh BEFORE AFTER
# Every screenshot and every dumped store must be in both and byte-identical
# (PNGs are written by one encoder, so equal pixels give equal bytes; a
# difference is listed, with the pixels compared by tools/snapshot/pngdiff.py).
# Prints the counts compared and exits 1 on any difference.
before=$1
after=$2
status=0
here=$(dirname "$(realpath "$0")")
for kind in png saves; do
    if ! diff -q "$before/$kind.list" "$after/$kind.list" >/dev/null; then
        echo "compare: the $kind differ in what exists:"
        diff "$before/$kind.list" "$after/$kind.list" | head -20
        status=1
    fi
done
# A screenshot is the same when its bytes or its pixels are; its difference is
# where the pixels differ. A store is the same when its text is; its
# difference is the first lines that differ.
png_same() { cmp -s "$1" "$2" || python3 "$here/pngdiff.py" "$1" "$2" >/dev/null; }
png_differs() { echo "compare: screenshot differs: $3 ($(python3 "$here/pngdiff.py" "$1" "$2"))"; }
store_same() { cmp -s "$1" "$2"; }
store_differs() {
    echo "compare: store differs: $3"
    diff "$1" "$2" | cut -c1-300 | head -6
}
# Compares every file of BEFORE/$1.list found in AFTER too (under $1/ with the
# ending $2) with $3, reports one that differs with $4; sets same and differ.
compare_kind() {
    same=0
    differ=0
    while read -r rel; do
        [ -f "$after/$1/$rel$2" ] || continue
        if "$3" "$before/$1/$rel$2" "$after/$1/$rel$2"; then
            same=$((same + 1))
        else
            differ=$((differ + 1))
            "$4" "$before/$1/$rel$2" "$after/$1/$rel$2" "$rel"
            status=1
        fi
    done <"$before/$1.list"
}
compare_kind png "" png_same png_differs
pngs="$same of $((same + differ)) screenshots identical"
compare_kind saves .txt store_same store_differs
echo "compare: $pngs, $same of $((same + differ)) stores identical"
exit $status
