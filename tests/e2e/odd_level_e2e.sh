#!/usr/bin/env bash
# The real program on an odd level file: the editor opens it and shows it, Tab leaves the
# editor unsaved, the file is played for a few seconds with keys held, and a close request
# ends the program with status 0 and nothing on standard error but the audio libraries'
# complaints.
# usage: odd_level_e2e.sh TOVEKIN XCLOSE XGRAB MAKE_ODD_LEVELS NAME
#        (run under tests/support/with-display)
set -euo pipefail
game=$1 xclose=$2 xgrab=$3 make_odd_levels=$4 case_name=$5
source "$(dirname "$0")/../support/drive_game.sh"
cd "$dir"
"$make_odd_levels" . || fail "cannot write the odd levels"
[ -f "$case_name.json" ] || fail "no odd level named $case_name"
cp "$case_name.json" before.json

start_game "$case_name.json"
# The editor shows the grid's top-left cell, always sky here, at window point (432, 432).
for _ in $(seq 150); do
    [ "$("$xgrab" "$wid" pixel 450 450)" != "0 0 0" ] && break
    sleep 0.1
done
[ "$("$xgrab" "$wid" pixel 450 450)" != "0 0 0" ] || fail "the editor shows nothing"
running || fail "the program ended in the editor"

tap Tab
for _ in $(seq 3); do tap Return; done
hold Right 1
xdotool keydown Left keydown space
sleep 1
xdotool keyup space keyup Left
running || fail "the program ended while playing"

# Only the play screen acts on a close request: the editor was left.
"$xclose" "$wid"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status after a close request"
[ -z "$(game_lines)" ] || fail "lines on standard error: $(game_lines)"
cmp -s "$case_name.json" before.json || fail "the file changed without a save"
echo "ok"
