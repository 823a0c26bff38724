#!/usr/bin/env bash
# Saving a level onto a disk that fills up part way through the new file: a small memory
# file system of its own (in a private mount namespace), filled until one page is left.
# The save fails with "Unexpected", the previous file keeps every byte and no temporary
# file is left; once there is room, the same save succeeds. First with the level tool,
# then in the real program's editor, which writes the error line and goes on.
# usage: full_disk_save.sh TOVEKIN_TOOL LEVEL TOVEKIN   (run under tests/support/with-display)
set -euo pipefail
tool=$1 level=$2 game=$3

if [ "${IN_PRIVATE_MOUNTS:-}" != 1 ]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "skipped: no private mount namespace here"
        exit 77
    fi
    IN_PRIVATE_MOUNTS=1 exec unshare -rm "$0" "$@"
fi

source "$(dirname "$0")/../support/drive_game.sh"
disk=$(mktemp -d)
work=$(mktemp -d)
trap 'cleanup; umount "$disk" 2>/dev/null; rm -rf "$disk" "$work"' EXIT
mount -t tmpfs -o size=256k tmpfs "$disk"

# Fills the disk, then frees one page: a new file gets that far.
fill_disk() {
    head -c 4096 /dev/zero >"$disk/spare"
    cat /dev/zero >"$disk/filler" 2>/dev/null || true
    rm "$disk/spare"
}

previous='{"tiles":[["grass"]],"start":{"row":0,"col":0},"finish":[],"carrots":[],"enemies":[],"start_dialogue":[],"player_type":"nibly","timed_spawns":[],"timer":null}'
printf '%s' "$previous" >"$disk/level.json"
printf '%s' "$previous" >"$work/previous.json"
"$tool" fmt "$level" >"$work/canonical.json" || fail "the level cannot be formatted"
[ "$(stat -c %s "$work/canonical.json")" -gt 8192 ] || fail "the level must be bigger than two pages"

fill_disk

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

# The editor on the full disk: Enter until it has tried to save, which fails; the editor
# goes on with the file whole, and saves once there is room.
fill_disk
start_game "$disk/level.json"
for _ in $(seq 30); do
    tap Return
    [ -n "$(game_lines)" ] && break
done
[ "$(game_lines)" = "error: Unexpected" ] || fail "the editor's save on a full disk: $(game_lines)"
sleep 0.5
running || fail "a failed save ended the editor"
cmp "$disk/level.json" "$work/canonical.json" || fail "the editor's failed save changed the file"
[ "$(ls -A "$disk" | tr '\n' ' ')" = "filler level.json " ] || fail "left behind: $(ls -A "$disk")"
rm "$disk/filler"
save_with_enter
[ "$(game_lines | tail -n 1)" = "saved" ] || fail "the editor's second save: $(game_lines)"
cmp "$disk/level.json" "$work/canonical.json" || fail "the editor saved another level"
[ "$(ls -A "$disk")" = "level.json" ] || fail "left behind: $(ls -A "$disk")"
echo "ok"
