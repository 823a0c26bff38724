#!/usr/bin/env bash
# The game's community list against a real community server started here on 127.0.0.1: a
# level published with tovekin-tool is listed after Tab on the level select, Enter fetches
# and plays it, its start is counted as a play, a walk to its finish wins it and the win,
# sent with the play's recorded keys, comes back verified as the level's clear. Tab shows
# the built-in levels again, and a server that has stopped shows a line, the game going on.
# usage: community_e2e.sh TOVEKIN TOVEKIN-TOOL TOVEKIN-SERVER XCLOSE XGRAB
#        (run under tests/support/with-display)
set -euo pipefail
game=$1 tool=$2 server=$3 xclose=$4 xgrab=$5
source "$(dirname "$0")/../support/drive_game.sh"

SKY="0 121 241"
BOX_NORMAL="200 50 100"
BOX_LIT="255 127 200"

# The server, on a free loopback port, in the test's own folder.
mkdir -p "$dir/data"
"$server" serve --listen 127.0.0.1:0 --data "$dir/data" --workers 1 >"$dir/server.out" 2>"$dir/server.err" &
server_pid=$!
stop_server() { kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true; }
trap 'stop_server; cleanup' EXIT
url=
for _ in $(seq 300); do
    url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$dir/server.out" | head -n 1) && [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || fail "the server did not say where it listens: $(cat "$dir/server.err")"

# A short walk to the right: four rows, the finish ten cells from the start.
air='"air","air","air","air","air","air","air","air","air","air","air","air"'
grass='"grass","grass","grass","grass","grass","grass","grass","grass","grass","grass","grass","grass"'
cat >"$dir/walk.json" <<LEVEL
{"tiles": [[$air], [$air], [$air], [$grass]],
 "start": {"row": 2, "col": 0}, "start_facing": "right", "finish": [{"row": 2, "col": 10}],
 "carrots": [], "enemies": [], "start_dialogue": [], "finish_dialogue": [],
 "is_final_level": false, "player_type": "nibly", "timed_spawns": [], "timer": null}
LEVEL
"$tool" publish "$dir/walk.json" --server "$url" --token-file "$dir/token.json" --name ann \
    --title "A short walk" >"$dir/publish.out" 2>&1 || fail "publish: $(cat "$dir/publish.out")"
grep -q ": proven$" "$dir/publish.out" || fail "not proven: $(cat "$dir/publish.out")"
id=$(sed -n 's/^level \([0-9]*\): .*/\1/p' "$dir/publish.out" | head -n 1)

detail() { curl -s --max-time 5 "$url/api/levels/$id"; }
field() { detail | sed -n "s/.*\"$1\": *\([0-9]*\).*/\1/p"; }

start_game --server "$url"

# The built-in boxes first, as without a server.
wait_pixel 10 10 "$SKY" "level select background"
wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"

# Tab: the community list, its one level under the cursor in the first row.
tap Tab
wait_pixel 820 95 "$BOX_LIT" "the community list's first row"
pixel_near 316 274 "$BOX_LIT" && fail "the boxes still show beside the list"

# Enter fetches it and puts it in play, its start counted.
tap Return
for _ in $(seq 50); do [ "$(field plays)" = 1 ] && break; sleep 0.1; done
[ "$(field plays)" = 1 ] || fail "the play was not counted: $(detail)"

# Walk to the finish: the win goes to the server, which plays it again.
hold Right 3
for _ in $(seq 100); do [ "$(field clears)" = 1 ] && break; sleep 0.1; done
[ "$(field clears)" = 1 ] || fail "the clear was not verified: $(detail)"
clears=$(curl -s --max-time 5 "$url/api/levels/$id/clears")
echo "$clears" | grep -q '"frames"' || fail "no clear on the board: $clears"

# Enter on the victory overlay comes back to the list, not to a built-in level.
tap Return
wait_pixel 820 95 "$BOX_LIT" "back on the community list"

# Tab again: the built-in boxes, the cursor where it was.
tap Tab
wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor again"
wait_pixel 400 274 "$BOX_NORMAL" "box 2"

# The server stops: the list asks again, shows no rows, and the game runs on.
stop_server
tap Tab
sleep 1
running || fail "the game ended when the server went away"
tap Tab
wait_pixel 316 274 "$BOX_LIT" "the boxes after the failure"

"$xclose" "$wid"
wait_for_exit
[ "$status" = 0 ] || fail "exit status $status"
