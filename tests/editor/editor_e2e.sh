#!/usr/bin/env bash
# The real program started on a level file: the editor in the window, driven with
# synthetic mouse and keys, then the saved level played.
# usage: editor_e2e.sh CASE TOVEKIN XCLOSE   (run under tests/support/with-display)
#   save-and-play  a new file painted, populated, partly undone and redone with Ctrl and
#                  saved to the exact expected bytes;
#                  a close request in the editor is ignored; Tab plays the file and a close
#                  request then ends the program with status 0
#   play-here      a new file edited and partly undone, played unsaved with F5 (a close
#                  request then is dropped too), left with Backspace from the pause: back in
#                  the editor the undone cell is redone, more is painted, and the save has the
#                  exact expected bytes; the play wrote nothing
#   unsaved        a new file left with Tab unsaved: "error: FileNotFound", status 1
#   too-big        a file of 1,048,577 bytes: "error: FileTooBig", status 1
set -euo pipefail
case_name=$1 game=$2 xclose=$3
source "$(dirname "$0")/../support/drive_game.sh"
cd "$dir"

case $case_name in
save-and-play)
    start_game level.json
    wait_for_editor
    for col in 0 1 2; do click_cell 11 $col; done  # brush "grass"
    tap u                                          # brush "rock"
    click_cell 10 2
    over_cell 10 0 && shift_tap b   # the start
    over_cell 10 11 && shift_tap z  # a finish cell
    over_cell 10 5 && shift_tap c   # a carrot
    over_cell 10 8 && shift_tap grave  # a crawler
    over_cell 5 5 && shift_tap c && tap BackSpace  # a carrot placed and removed again
    # A painted cell undone, redone and undone again; Ctrl+Z neither chose the brush
    # "nibly_2_left" nor added a finish cell, so the next cell is painted rock.
    click_cell 9 9
    ctrl_tap z
    ctrl_shift_tap z
    ctrl_tap z
    click_cell 9 8
    save_with_enter

    air12='["air","air","air","air","air","air","air","air","air","air","air","air"]'
    tiles=
    for _ in $(seq 9); do tiles+="$air12,"; done
    tiles+='["air","air","air","air","air","air","air","air","rock","air","air","air"],'
    tiles+='["air","air","rock","air","air","air","air","air","air","air","air","air"],'
    tiles+='["grass","grass","grass","air","air","air","air","air","air","air","air","air"]'
    expected='{"tiles":['"$tiles"'],"start":{"row":10,"col":0},"start_facing":"right",'
    expected+='"finish":[{"row":10,"col":11}],"carrots":[{"row":10,"col":5}],'
    expected+='"enemies":[{"pos":{"row":10,"col":8},"type":"crawler"}],"start_dialogue":[],'
    expected+='"finish_dialogue":[],"is_final_level":false,"player_type":"nibly",'
    expected+='"timed_spawns":[],"timer":null}'
    printf '%s' "$expected" >expected.json
    cmp level.json expected.json || fail "saved bytes differ: $(cat level.json)"

    # A close request in the editor is neither acted on nor remembered.
    "$xclose" "$wid"
    sleep 0.5
    running || fail "a close request ended the editor"
    tap Tab
    sleep 1
    running || fail "the level did not go on playing after Tab"
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request in play"
    [ -z "$(game_lines | grep -v -x saved)" ] || fail "unexpected lines on standard error"
    ;;
play-here)
    start_game level.json
    wait_for_editor  # saves the new, empty level
    cp level.json empty.json
    for col in 0 1 2; do click_cell 11 $col; done  # brush "grass"
    over_cell 10 11 && shift_tap z  # a finish cell, so the level is not won at once
    over_cell 10 5 && shift_tap c   # a carrot
    click_cell 9 9
    ctrl_tap z                      # the cell at (9, 9) undone
    over_cell 10 5                  # the mouse on the carrot from now on
    # Played here: Escape pauses, Backspace leaves the level. Were the keys the editor's,
    # Backspace would take the carrot away; were it seen again back in the editor, too.
    tap F5
    sleep 1
    "$xclose" "$wid"
    sleep 0.5
    running || fail "a close request while playing here ended the program"
    cmp -s level.json empty.json || fail "playing here wrote the file"
    tap Escape
    tap BackSpace
    sleep 0.5
    ctrl_shift_tap z  # the history came back with the editor: (9, 9) redone
    tap u             # brush "rock"
    click_cell 10 2
    save_with_enter

    air12='["air","air","air","air","air","air","air","air","air","air","air","air"]'
    tiles=
    for _ in $(seq 9); do tiles+="$air12,"; done
    tiles+='["air","air","air","air","air","air","air","air","air","grass","air","air"],'
    tiles+='["air","air","rock","air","air","air","air","air","air","air","air","air"],'
    tiles+='["grass","grass","grass","air","air","air","air","air","air","air","air","air"]'
    expected='{"tiles":['"$tiles"'],"start":{"row":0,"col":0},"start_facing":"right",'
    expected+='"finish":[{"row":10,"col":11}],"carrots":[{"row":10,"col":5}],'
    expected+='"enemies":[],"start_dialogue":[],'
    expected+='"finish_dialogue":[],"is_final_level":false,"player_type":"nibly",'
    expected+='"timed_spawns":[],"timer":null}'
    printf '%s' "$expected" >expected.json
    cmp level.json expected.json || fail "saved bytes differ: $(cat level.json)"
    [ -z "$(game_lines | grep -v -x saved)" ] || fail "unexpected lines on standard error"
    ;;
unsaved)
    start_game new-level.json ignored-second-argument
    click_cell 3 3
    # Tab until the editor, once running, sees it.
    for _ in $(seq 30); do
        tap Tab
        running || break
    done
    wait_for_exit
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    [ "$(game_lines)" = "error: FileNotFound" ] || fail "no FileNotFound line"
    [ ! -e new-level.json ] || fail "leaving without saving wrote a file"
    ;;
too-big)
    head -c 1048577 /dev/zero | tr '\0' ' ' >big.json
    "$game" big.json 2>"$err" &
    pid=$!
    wait_for_exit
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    [ "$(game_lines)" = "error: FileTooBig" ] || fail "no FileTooBig line"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok"
