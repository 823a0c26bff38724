#!/usr/bin/env bash
# The game's community list against a real community server started here on 127.0.0.1: a
# level published with tovekin-tool is listed after Tab on the level select, Enter fetches
# and plays it, its start is counted as a play, a walk to its finish wins it and the win,
# sent with the play's recorded keys, comes back verified as the level's clear, and the
# list shown again has the level's fresh counts. With more levels published, the level
# Enter plays from the first row shows what the list holds: a search by title and by
# author, the most played first, the kitty's levels alone, and page 2; a level lost, tried
# again and won sends a clear the server verifies. Tab shows the built-in levels again, and
# a server that has stopped shows a line, the game going on.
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

# A walk to the right over four rows of twelve cells: FLOOR is the bottom row's twelve
# tiles, the player a CHARACTER starting at START_COL, the finish at FINISH_COL.
walk_level() {
    local floor=$1 character=$2 start_col=$3 finish_col=$4
    local air='"air","air","air","air","air","air","air","air","air","air","air","air"'
    cat <<LEVEL
{"tiles": [[$air], [$air], [$air], [$floor]],
 "start": {"row": 2, "col": $start_col}, "start_facing": "right",
 "finish": [{"row": 2, "col": $finish_col}],
 "carrots": [], "enemies": [], "start_dialogue": [], "finish_dialogue": [],
 "is_final_level": false, "player_type": "$character", "timed_spawns": [], "timer": null}
LEVEL
}
grass='"grass","grass","grass","grass","grass","grass","grass","grass","grass","grass","grass","grass"'

# publish NAME AUTHOR TITLE: publishes $dir/NAME.json as AUTHOR (a token of each author's
# own) and waits for its proof; the level's id goes to $dir/NAME.id.
publish() {
    "$tool" publish "$dir/$1.json" --server "$url" --token-file "$dir/$2.token" --name "$2" \
        --title "$3" >"$dir/$1.out" 2>&1 || fail "publish $1: $(cat "$dir/$1.out")"
    grep -q ": proven$" "$dir/$1.out" || fail "$1 not proven: $(cat "$dir/$1.out")"
    sed -n 's/^level \([0-9]*\): .*/\1/p' "$dir/$1.out" | head -n 1 >"$dir/$1.id"
}
level_id() { cat "$dir/$1.id"; }

walk_level "$grass" nibly 0 10 >"$dir/walk.json"
publish walk ann "A short walk"
id=$(level_id walk)

detail() { curl -s --max-time 5 "$url/api/levels/${2:-$id}"; }
field() { detail "$1" "${2:-}" | sed -n "s/.*\"$1\": *\([0-9]*\).*/\1/p"; }
# Until field $1 of level $2 is $3, up to ten seconds.
wait_field() {
    for _ in $(seq 100); do [ "$(field "$1" "$2")" = "$3" ] && return 0; sleep 0.1; done
    fail "$4: $1 of level $2 is $(field "$1" "$2"), not $3"
}
# The first row of the list, as the window shows it.
FIRST_ROW=()
for x in $(seq 30 3 830); do FIRST_ROW+=("$x" 92 "$x" 97); done
first_row() { "$xgrab" "$wid" pixel "${FIRST_ROW[@]}"; }
LIST_ROW="820 95"
# Escape pauses the play, Backspace leaves it for the list.
leave_play() {
    tap Escape
    tap BackSpace
    wait_pixel $LIST_ROW "$BOX_LIT" "back on the list after $1"
}
# Time for the list's answer to a new search, order or page to come before a key acts on it.
settle() { sleep 2; }
# Backspace N times: the search field emptied.
erase() { for _ in $(seq "$1"); do tap BackSpace; done; }

start_game --server "$url"

# The built-in boxes first, as without a server.
wait_pixel 10 10 "$SKY" "level select background"
wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"

# Tab: the community list, its one level under the cursor in the first row.
tap Tab
wait_pixel $LIST_ROW "$BOX_LIT" "the community list's first row"
pixel_near 316 274 "$BOX_LIT" && fail "the boxes still show beside the list"
sleep 0.5
unplayed=$(first_row)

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

# Enter on the victory overlay comes back to the list, not to a built-in level, and the
# row shows the level's play and clear.
tap Return
wait_pixel $LIST_ROW "$BOX_LIT" "back on the community list"
for _ in $(seq 100); do [ "$(first_row)" != "$unplayed" ] && break; sleep 0.1; done
[ "$(first_row)" != "$unplayed" ] || fail "the row still shows the counts from before the play"

# More levels: one whose left end has thorns, by another author; a kitty's; then 21 more
# walks, the newest, so the first page is theirs alone.
thorns='"grass_thorn_top","grass_thorn_top","grass","grass","grass","grass","grass","grass","grass","grass","grass","grass"'
walk_level "$thorns" nibly 4 10 >"$dir/thorns.json"
publish thorns quill "Mind the left"
walk_level "$grass" kitty 0 8 >"$dir/kitty.json"
publish kitty ann "Paws on grass"
n=0
for start in 1 2 3; do  # each a level of its own: its start and finish in other cells
    for finish in $(seq $((start + 2)) 11); do
        n=$((n + 1))
        [ $n -le 21 ] && walk_level "$grass" nibly $start $finish >"$dir/more$n.json"
    done
done
# Four at a time; the number goes as an argument, never spliced into the command, whose
# paths may hold any letter.
export tool url dir err
export -f publish fail
seq 21 | xargs -P 4 -n 1 bash -c 'publish "more$1" ann "More walking $1"' publish_more
for n in $(seq 21); do [ -s "$dir/more$n.id" ] || fail "level more$n was not published"; done

# A search by title, not the newest level: typing asks once the typing pauses.
type_text "short walk"
settle
tap Return
wait_field plays "$id" 2 "A short walk found by its title"
leave_play "the search by title"
erase 10

# A search by author, then a loss, a retry and a win: the clear is the whole play's keys.
type_text quill
settle
tap Return
wait_field plays "$(level_id thorns)" 1 "Mind the left found by its author"
hold Left 4
tap Return
hold Right 3
wait_field clears "$(level_id thorns)" 1 "the win after a retry"
tap Return
wait_pixel $LIST_ROW "$BOX_LIT" "back on the list after the win after a retry"
erase 5

# F3 twice: the kitty's levels alone.
tap F3
tap F3
settle
tap Return
wait_field plays "$(level_id kitty)" 1 "the kitty's level alone"
leave_play "the kitty's level"
tap F3

# F2 twice: the most played first, A short walk with its two plays.
tap F2
tap F2
settle
tap Return
wait_field plays "$id" 3 "the most played first"
leave_play "the most played"
tap F2
tap F2
tap F2
settle

# Right: page 2, the 21st newest first: the oldest of the 21 walks, published side by side.
oldest=$(cat "$dir"/more*.id | sort -n | head -n 1)
tap Right
settle
tap Return
wait_field plays "$oldest" 1 "page 2's first level"
leave_play "page 2"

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
