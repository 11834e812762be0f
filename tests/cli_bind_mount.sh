#!/bin/sh
# pitwell --sheet B/design.pdf A/design.pdf, where B is the folder A mounted
# a second time (mount --bind): the sheet's name leads to the design file
# through no link and no shared part of the path. It must exit 1, say so on
# stderr naming the sheet, and leave the design as it was; a sheet of
# another name through B is written. The mount is made in a mount namespace
# of the test's own (as root `unshare -m`, else `unshare -rm`); where
# neither can mount, the test is skipped (exit 77).
#   sh cli_bind_mount.sh path/to/pitwell
set -u
pitwell=$1

if [ -z "${PITWELL_BIND_MOUNT:-}" ]; then
    for how in -m -rm; do
        if unshare $how true 2>/dev/null; then
            PITWELL_BIND_MOUNT=$(mktemp -d) exec unshare $how sh "$0" "$@"
        fi
    done
    echo "skipped: no mount namespace of our own (not root, and unshare -rm is not allowed)"
    exit 77
fi

again=$PITWELL_BIND_MOUNT
folder=$(mktemp -d)
if ! mount --bind "$folder" "$again"; then
    rmdir "$again"
    rm -rf "$folder"
    echo "skipped: cannot bind-mount a folder"
    exit 77
fi
trap 'umount "$again"; rmdir "$again"; rm -rf "$folder"' EXIT
cat >"$folder/一号坑.pdf" <<'DESIGN'
{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}}
DESIGN
cp "$folder/一号坑.pdf" "$folder/design.before"

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

for design in "$folder/一号坑.pdf" "$again/一号坑.pdf"; do
    for sheet in "$again/一号坑.pdf" "$folder/一号坑.pdf"; do
        "$pitwell" --sheet "$sheet" "$design" 2>"$folder/stderr"
        code=$?
        [ $code -eq 1 ] || fail "--sheet $sheet $design: exit code $code, expected 1"
        grep -q "无法导出计算书“$sheet”：这正是计算书所依据的设计文件，写入会覆盖设计。" "$folder/stderr" ||
            fail "--sheet $sheet $design: stderr lacks the refusal: $(cat "$folder/stderr")"
        cmp -s "$folder/一号坑.pdf" "$folder/design.before" || fail "--sheet $sheet $design: the design was replaced"
    done
done

"$pitwell" --sheet "$again/计算书.pdf" "$folder/一号坑.pdf" || fail "a sheet of another name was not written"
[ -f "$folder/计算书.pdf" ] || fail "the sheet written through the second mount is not in the folder"

[ $failures -eq 0 ] && echo "ok: the sheet was refused through every name of the design"
[ $failures -eq 0 ]
