#!/usr/bin/env bash
# Publishing from the editor in its window, against a real community service started here
# on 127.0.0.1: a new level painted, won with F5 from its start, published with Ctrl+U (the
# first publish asks for the author's name, the title offered is the file's name) and seen
# "proven" by the author's own win, without a search; the level's file stays as it was.
# usage: publish_e2e.sh TOVEKIN TOVEKIN_SERVER XGRAB   (run under tests/support/with-display)
set -euo pipefail
game=$1 server_program=$2 xgrab=$3
case_name=publish
source "$(dirname "$0")/../support/drive_game.sh"
cd "$dir"

server_pid=
stop_server() {
    [ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    cleanup
}
trap stop_server EXIT

# The service on a free loopback port, with a data folder of its own.
mkdir data
# Made here, not by the background job's redirection, which may come after the first look.
: >server.out
"$server_program" serve --listen 127.0.0.1:0 --data "$dir/data" >server.out 2>server.err &
server_pid=$!
url=
for _ in $(seq 300); do
    url=$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' server.out | head -n 1)
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || fail "the service did not start: $(cat server.err)"

# The author's community record in a home of the test's own.
export XDG_DATA_HOME=$dir/home
start_game walk.json --server "$url"
wait_for_editor  # saves the new, empty level
for col in 0 1 2 3 4 5 6 7; do click_cell 11 $col; done  # brush "grass"
over_cell 10 6 && shift_tap z                            # the finish
save_with_enter
cp walk.json saved.json
click_cell 5 10  # one more edit, unsaved, which goes with the upload all the same

# Won from its start: the player falls to the floor and walks right to the finish.
tap F5
sleep 1
hold Right 5
tap Escape  # back from the victory overlay
sleep 0.5

ctrl_tap u
type_text ann
tap Return   # the name
tap Return   # the title offered: "walk"
for _ in $(seq 100); do
    grep -q '^publish: level 1: proven$' "$err" && break
    grep -q '^publish: .*\(refused\|cannot\|no answer\|unproven\|impossible\)' "$err" && break
    sleep 0.1
done
grep -q '^publish: level 1: proven$' "$err" || fail "no proof: $(grep publish "$err")"
searched=$(curl -s -H "Authorization: Bearer $(sed -n 's/.*"token": *"\([^"]*\)".*/\1/p' \
    "$XDG_DATA_HOME/tovekin/community.json")" "$url/api/levels/1" |
    sed -n 's/.*"frames_searched": *\([0-9]*\).*/\1/p')
[ "$searched" = 0 ] || fail "proven by a search ($searched frames searched), not by the win"
# The level as it stands went, the unsaved edit with it; the file is as it was saved.
curl -s "$url/api/levels/1/file" >published.json
[ -s published.json ] && ! cmp -s published.json saved.json ||
    fail "the published bytes are not the edited level's: $(cat published.json)"
cmp -s walk.json saved.json || fail "publishing wrote the level's file"
[ "$(stat -c %a "$XDG_DATA_HOME/tovekin/community.json")" = 600 ] ||
    fail "the author's token is readable by others"
