#!/bin/sh
# pitwell --sheet onto a disk with room for half the sheet: it must exit 1,
# say so on stderr naming the file, leave the earlier sheet whole and write
# no new one. The disk is a small tmpfs, filled up but for that room, and
# mounted in a mount namespace of the test's own (as root `unshare -m`, else
# `unshare -rm`); where neither can mount, the test is skipped (exit 77).
#   sh cli_full_disk.sh path/to/pitwell
set -u
pitwell=$1

if [ -z "${PITWELL_SMALL_DISK:-}" ]; then
    for how in -m -rm; do
        if unshare $how true 2>/dev/null; then
            PITWELL_SMALL_DISK=$(mktemp -d) exec unshare $how sh "$0" "$@"
        fi
    done
    echo "skipped: no mount namespace of our own (not root, and unshare -rm is not allowed)"
    exit 77
fi

disk=$PITWELL_SMALL_DISK
if ! mount -t tmpfs -o size=256k pitwell-test "$disk"; then
    echo "skipped: cannot mount a tmpfs"
    exit 77
fi
scratch=$(mktemp -d)
trap 'umount "$disk"; rmdir "$disk"; rm -rf "$scratch"' EXIT
cat >"$scratch/一号坑.pitwell" <<'DESIGN'
{"format": "pitwell-design", "version": 1, "wellType": "confined-complete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}}
DESIGN

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

for format in pdf odt docx; do
    "$pitwell" --sheet "$scratch/whole.$format" "$scratch/一号坑.pitwell" || fail "whole.$format not written"
    printf 'earlier sheet' >"$disk/earlier.$format"
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
    truncate -s -$(($(wc -c <"$scratch/whole.$format") / 2)) "$disk/filler"
    for name in earlier new; do
        sheet=$disk/$name.$format
        "$pitwell" --sheet "$sheet" "$scratch/一号坑.pitwell" 2>"$scratch/stderr"
        code=$?
        [ $code -eq 1 ] || fail "$name.$format: exit code $code, expected 1"
        grep -q "无法导出计算书“$sheet”：写入失败，磁盘可能已满" "$scratch/stderr" ||
            fail "$name.$format: stderr lacks the failure: $(cat "$scratch/stderr")"
    done
    [ "$(cat "$disk/earlier.$format")" = "earlier sheet" ] || fail "earlier.$format was changed"
    [ "$(ls -A "$disk" | tr '\n' ' ')" = "earlier.$format filler " ] ||
        fail "files left on the disk: $(ls -A "$disk")"
    rm "$disk/earlier.$format" "$disk/filler"
done

[ $failures -eq 0 ] && echo "ok: every failed export exited 1 and left the disk as it was"
[ $failures -eq 0 ]
