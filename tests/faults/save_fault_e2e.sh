#!/usr/bin/env bash
# The real program's editor saving when the file cannot be written whole: the process may
# write no file beyond 1 KiB (as a full disk stops a write part way). Enter ends the
# program with "error: Unexpected" and status 1, and the level file on disk is still the
# previous one, byte for byte, with no temporary file beside it.
# usage: save_fault_e2e.sh TOVEKIN LEVEL   (run under tests/support/with-display)
set -euo pipefail
game=$1 level=$2
source "$(dirname "$0")/../support/drive_game.sh"
cd "$dir"
mkdir files
cp "$level" files/level.json
[ "$(stat -c %s files/level.json)" -gt 1024 ] || fail "the fixture must be bigger than 1 KiB"

# The limit's signal is ignored, so a write past it fails with an error instead. The
# limit is set once the window is open: the graphics libraries size shared memory files
# while they start.
# Standard error goes through a pipe, which the limit does not cover.
trap '' XFSZ
mkfifo stderr.pipe
cat stderr.pipe >"$err" &
reader=$!
stderr_to=stderr.pipe start_game files/level.json
prlimit --pid "$pid" --fsize=1024 || fail "cannot limit the file size"
# Enter until the editor, once running, saves and fails.
for _ in $(seq 30); do
    running || break
    tap Return
done
wait_for_exit
wait "$reader"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(game_lines)" = "error: Unexpected" ] || fail "not the line \"error: Unexpected\""
cmp files/level.json "$level" || fail "the previous level file changed"
[ "$(ls -A files)" = "level.json" ] || fail "left behind: $(ls -A files)"
echo "ok"
