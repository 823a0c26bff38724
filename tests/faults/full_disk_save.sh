#!/usr/bin/env bash
# Saving a level onto a disk that fills up part way through the new file: a small memory
# file system of its own (in a private mount namespace), filled until one page is left.
# The save fails with "Unexpected", the previous file keeps every byte and no temporary
# file is left; once there is room, the same save succeeds.
# usage: full_disk_save.sh TOVEKIN_TOOL LEVEL
set -euo pipefail
tool=$1 level=$2

if [ "${IN_PRIVATE_MOUNTS:-}" != 1 ]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "skipped: no private mount namespace here"
        exit 77
    fi
    IN_PRIVATE_MOUNTS=1 exec unshare -rm "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
disk=$(mktemp -d)
work=$(mktemp -d)
trap 'umount "$disk" 2>/dev/null; rm -rf "$disk" "$work"' EXIT
mount -t tmpfs -o size=256k tmpfs "$disk"

previous='{"tiles":[["grass"]],"start":{"row":0,"col":0},"finish":[],"carrots":[],"enemies":[],"start_dialogue":[],"player_type":"nibly","timed_spawns":[],"timer":null}'
printf '%s' "$previous" >"$disk/level.json"
printf '%s' "$previous" >"$work/previous.json"
"$tool" fmt "$level" >"$work/canonical.json" || fail "the level cannot be formatted"
[ "$(stat -c %s "$work/canonical.json")" -gt 8192 ] || fail "the level must be bigger than two pages"

# Fill the disk, then free one page: the new file gets that far.
head -c 4096 /dev/zero >"$disk/spare"
cat /dev/zero >"$disk/filler" 2>/dev/null || true
rm "$disk/spare"

status=0
"$tool" fmt "$level" -o "$disk/level.json" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "status $status on a full disk, not 1"
grep -q -x ".*: error: Unexpected" "$work/err" || fail "not Unexpected: $(cat "$work/err")"
cmp "$disk/level.json" "$work/previous.json" || fail "the previous file changed"
[ "$(ls -A "$disk" | tr '\n' ' ')" = "filler level.json " ] || fail "left behind: $(ls -A "$disk")"

rm "$disk/filler"
"$tool" fmt "$level" -o "$disk/level.json" || fail "the save failed with room on the disk"
cmp "$disk/level.json" "$work/canonical.json" || fail "the saved file is not the level"
[ "$(ls -A "$disk")" = "level.json" ] || fail "left behind: $(ls -A "$disk")"
echo "ok"
