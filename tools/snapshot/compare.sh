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
same_png=0
diff_png=0
while read -r rel; do
    [ -f "$after/png/$rel" ] || continue
    if cmp -s "$before/png/$rel" "$after/png/$rel"; then
        same_png=$((same_png + 1))
    elif python3 "$here/pngdiff.py" "$before/png/$rel" "$after/png/$rel" >/dev/null; then
        same_png=$((same_png + 1))
    else
        diff_png=$((diff_png + 1))
        echo "compare: screenshot differs: $rel ($(python3 "$here/pngdiff.py" "$before/png/$rel" "$after/png/$rel"))"
        status=1
    fi
done <"$before/png.list"
same_saves=0
diff_saves=0
while read -r rel; do
    [ -f "$after/saves/$rel.txt" ] || continue
    if cmp -s "$before/saves/$rel.txt" "$after/saves/$rel.txt"; then
        same_saves=$((same_saves + 1))
    else
        diff_saves=$((diff_saves + 1))
        echo "compare: store differs: $rel"
        diff "$before/saves/$rel.txt" "$after/saves/$rel.txt" | cut -c1-300 | head -6
        status=1
    fi
done <"$before/saves.list"
echo "compare: $same_png of $((same_png + diff_png)) screenshots identical," \
    "$same_saves of $((same_saves + diff_saves)) stores identical"
exit $status
