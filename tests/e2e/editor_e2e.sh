#!/usr/bin/env bash
# The real program started on a level file: the editor in the window, driven with
# synthetic mouse and keys, then the saved level played.
# usage: editor_e2e.sh CASE TOVEKIN XCLOSE XGRAB   (run under tests/support/with-display)
#   author-session a whole session on a small level file in one run: it opens and saves
#                  back byte for byte; the view moved; strokes painted, one undone and
#                  redone; one more edit, then played unsaved with F5 and left with Escape
#                  on the victory overlay (the play wrote nothing); back in the editor an
#                  undo takes back that last edit and the view and the brush are as left;
#                  F2 sets the character, the facing, the countdown, a timed spawn and a
#                  start line with its speaker; Enter saves the hand-written expected bytes;
#                  Tab plays it and a close request ends the program with status 0
#   save-and-play  a new file painted, populated, partly undone and redone with Ctrl and
#                  saved to the exact expected bytes;
#                  a close request in the editor is ignored; Tab plays the file and a close
#                  request then ends the program with status 0
#   properties     F2's panel on a new file: the character, the countdown typed, a start
#                  dialogue line added and typed; one change undone and redone; saved to the
#                  exact expected bytes
#   play-here      a new file edited and partly undone, played unsaved with F5 (a close
#                  request then is dropped too), left with Backspace from the pause: back in
#                  the editor the undone cell is redone, more is painted, and the save has the
#                  exact expected bytes; the play wrote nothing
#   unsaved        a new file left with Tab unsaved: "error: FileNotFound", status 1
#   too-big        a file of 1,048,577 bytes: "error: FileTooBig", status 1
#   selection      a selection marked with Ctrl and the mouse, copied and pasted through
#                  the system clipboard, another filled, undone and redone, saved to the
#                  exact expected bytes
#   clipboard      a piece copied in one editor and pasted, through the X clipboard, in a
#                  second editor running at the same time, saved to the exact bytes
#   palette        F1's palette: brushes chosen by clicks on it, between a brush key and
#                  the right button, which keep choosing; a click on the palette paints
#                  nothing under it; saved to the exact bytes
set -euo pipefail
case_name=$1 game=$2 xclose=$3 xgrab=$4
fixtures=$(cd "$(dirname "$0")/../fixtures/editor" && pwd)
source "$(dirname "$0")/../support/drive_game.sh"
cd "$dir"

# Tab leaves the editor and the saved level goes on playing; a close request then ends the
# program with status 0.
tab_plays_then_close_ends() {
    tap Tab
    sleep 1
    running || fail "the level did not go on playing after Tab"
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request in play"
}

# Grass on (1, 1) and (1, 2), rock on (2, 1), a carrot on (2, 2), a crawler on (1, 1); the
# brush is left rock.
paint_piece() {
    click_cell 1 1
    click_cell 1 2
    tap u
    click_cell 2 1
    over_cell 2 2 && shift_tap c
    over_cell 1 1 && shift_tap grave
}
# Ctrl held with the left button from cell (ROW, COL) to (ROW2, COL2).
ctrl_drag() {
    xdotool keydown ctrl
    sleep $HOLD
    over_cell "$1" "$2"
    xdotool mousedown 1
    sleep $HOLD
    over_cell "$3" "$4"
    xdotool mouseup 1
    sleep $HOLD
    xdotool keyup ctrl
    sleep $HOLD
}
# A row of the 12-column grid: `row LEADING_AIR KIND... TRAILING_AIR`.
row() {
    local out=() i
    for ((i = 0; i < $1; i++)); do out+=('"air"'); done
    shift
    while [ $# -gt 1 ]; do out+=("\"$1\""); shift; done
    for ((i = 0; i < $1; i++)); do out+=('"air"'); done
    local IFS=,
    printf '[%s]' "${out[*]}"
}
# N rows of air, each followed by a comma.
air_rows() {
    local i
    for ((i = 0; i < $1; i++)); do printf '%s,' "$(row 12 0)"; done
}
# Rows 1 and 2 as paint_piece leaves them.
piece_rows() {
    printf '%s,%s' "$(row 1 grass grass 9)" "$(row 1 rock 10)"
}
# level.json must be the level of TILES (rows joined by commas), START, FINISH, CARROTS and
# ENEMIES (as JSON), byte for byte.
expect_level() {
    local expected='{"tiles":['"$1"'],"start":'"$2"',"start_facing":"right",'
    expected+='"finish":'"$3"',"carrots":'"$4"',"enemies":'"$5"',"start_dialogue":[],'
    expected+='"finish_dialogue":[],"is_final_level":false,"player_type":"nibly",'
    expected+='"timed_spawns":[],"timer":null}'
    printf '%s' "$expected" >expected.json
    cmp level.json expected.json || fail "saved bytes differ: $(cat level.json)"
}
# level.json must be the 12 x 12 level of TILES, the start at (0, 0), no finish cell,
# CARROTS and ENEMIES.
expect_grid() {
    expect_level "$1" '{"row":0,"col":0}' '[]' "$2" "$3"
}
# level.json must be the save-and-play case's 12 x 12 level: air above row 9, ROW_9, the
# bottom two rows as painted, START, the finish at (10, 11), a carrot at (10, 5), ENEMIES.
expect_played_level() {
    expect_level "$(air_rows 9)$1,$(row 2 rock 9),$(row 0 grass grass grass 9)" "$2" \
        '[{"row":10,"col":11}]' '[{"row":10,"col":5}]' "$3"
}

# A click on brush INDEX (in TileKind order) of F1's palette: rows of 8 cells 31 pixels
# apart, from 6 pixels inside the palette, which lies under the readout at (8, 172).
click_palette() {
    xdotool mousemove --window "$wid" $((8 + 6 + $1 % 8 * 31 + 15)) $((172 + 6 + $1 / 8 * 31 + 15))
    sleep $HOLD
    xdotool mousedown 1
    sleep $HOLD
    xdotool mouseup 1
    sleep $HOLD
}

case $case_name in
author-session)
    cp "$fixtures/author-session-opened.json" level.json
    start_game level.json
    wait_for_editor
    cmp level.json "$fixtures/author-session-opened.json" ||
        fail "an unchanged level saved other bytes: $(cat level.json)"
    # The view moved: zoom 0.5, and the grid dragged 288 window pixels to the left with the
    # middle button, so that its top-left corner is at (144, 432), left of where the
    # properties panel opens. A camera reset anywhere would send the clicks below elsewhere.
    tap minus
    over_cell 0 0
    xdotool mousedown 2
    sleep $HOLD
    xdotool mousemove_relative -- -288 0
    sleep $HOLD
    xdotool mouseup 2
    sleep $HOLD
    VIEW_LEFT=144 VIEW_CELL=18  # for over_cell and click_cell from here on
    tap u  # brush "rock"
    click_cell 2 1
    xdotool mousedown 1  # one stroke over (2, 2) to (2, 4): one step of the history
    sleep $HOLD
    for col in 2 3 4; do over_cell 2 $col; done
    xdotool mouseup 1
    sleep $HOLD
    ctrl_tap z  # the whole stroke undone, (2, 1) kept
    ctrl_tap y  # and redone
    tap 7       # brush "dirt"
    click_cell 0 5  # the last edit before playing

    # The level as it stands has no finish cell, enemy or countdown, so it is won at once.
    # The play screen shows the sky of cell (3, 5) at (612, 425), halved by the victory
    # overlay's shade; Escape there leaves the level. The editor's moved view leaves that
    # point black.
    tap F5
    wait_pixel 612 425 "0 61 121" "the victory overlay over the level played with F5"
    cmp -s level.json "$fixtures/author-session-opened.json" || fail "playing here wrote the file"
    tap Escape
    wait_pixel 612 425 "0 0 0" "back in the editor"
    ctrl_tap z      # the history came back: (0, 5) is air again
    click_cell 1 0  # the brush came back too: dirt, on the cell of the view as it was left

    tap F2
    tap Right                         # character: kitty
    tap Down && tap Right             # facing: right
    tap Down && type_text 45          # countdown: 45 s
    tap Down && tap Down              # "add" of the timed spawns
    over_cell 3 3 && tap Return       # a crawler after 0 s at (3, 3), chosen
    type_text 3 && tap Right          # after 3 s, an armored crawler
    tap Down && tap Return            # a new start line, chosen
    type_text "Hi, Kuro!"
    over_cell 3 2 && ctrl_tap Right   # spoken from (3, 2)
    save_with_enter                   # on a line's row, Enter saves
    cmp level.json "$fixtures/author-session-saved.json" ||
        fail "saved bytes differ: $(cat level.json)"

    tab_plays_then_close_ends
    [ "$(game_lines | sort -u)" = saved ] || fail "unexpected lines on standard error"
    ;;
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

    expect_played_level "$(row 8 rock 3)" '{"row":10,"col":0}' \
        '[{"pos":{"row":10,"col":8},"type":"crawler"}]'

    # A close request in the editor is neither acted on nor remembered.
    "$xclose" "$wid"
    sleep 0.5
    running || fail "a close request ended the editor"
    tab_plays_then_close_ends
    [ -z "$(game_lines | grep -v -x saved)" ] || fail "unexpected lines on standard error"
    ;;
properties)
    start_game level.json
    wait_for_editor
    tap F2
    tap Right            # character: kitty
    tap Down && tap Down # countdown
    type_text 90         # typed: 90 s
    ctrl_tap z           # the typing undone as one step: no countdown
    ctrl_tap y           # and redone: 90 s
    tap Down && tap Down && tap Down  # "add" of the start dialogue
    tap Return                        # a new line, chosen; Enter here saves nothing
    type_text "Hi there!b"
    tap BackSpace        # the "b" taken back
    save_with_enter      # on a line's row, Enter saves

    air12='["air","air","air","air","air","air","air","air","air","air","air","air"]'
    tiles=$air12
    for _ in $(seq 11); do tiles+=",$air12"; done
    expected='{"tiles":['"$tiles"'],"start":{"row":0,"col":0},"start_facing":"right",'
    expected+='"finish":[],"carrots":[],"enemies":[],'
    expected+='"start_dialogue":[{"text":"Hi there!","source":null}],"finish_dialogue":[],'
    expected+='"is_final_level":false,"player_type":"kitty","timed_spawns":[],"timer":90}'
    printf '%s' "$expected" >expected.json
    cmp level.json expected.json || fail "saved bytes differ: $(cat level.json)"
    [ "$(game_lines | sort -u)" = saved ] || fail "unexpected lines on standard error"
    tap Tab
    sleep 1
    running || fail "the level did not go on playing after Tab"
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

    expect_played_level "$(row 9 grass 2)" '{"row":0,"col":0}' '[]'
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
selection)
    start_game level.json
    wait_for_editor
    paint_piece
    ctrl_drag 1 1 2 2
    ctrl_tap c
    over_cell 5 6 && ctrl_tap v  # pasted at (5, 6); the pasted cells are now selected
    tap Escape
    ctrl_drag 10 0 11 3
    ctrl_tap f  # filled with the brush, rock
    ctrl_tap z
    ctrl_shift_tap z
    save_with_enter
    expect_grid "$(air_rows 1)$(piece_rows),$(air_rows 2)$(row 6 grass grass 4),$(row 6 rock 5),"`
               `"$(air_rows 3)$(row 0 rock rock rock rock 8),$(row 0 rock rock rock rock 8)" \
        '[{"row":2,"col":2},{"row":6,"col":7}]' \
        '[{"pos":{"row":1,"col":1},"type":"crawler"},{"pos":{"row":5,"col":6},"type":"crawler"}]'
    ;;
palette)
    start_game level.json
    wait_for_editor
    tap F1
    wait_pixel 10 174 "24 24 28" "the palette with the author's view"
    click_palette 22  # rock
    click_cell 1 1
    tap 7             # dirt, by its key
    click_cell 1 2
    click_palette 17  # wood
    click_cell 2 1
    over_cell 1 1     # the right button takes rock from the cell
    xdotool mousedown 3
    sleep $HOLD
    xdotool mouseup 3
    sleep $HOLD
    click_cell 2 2
    save_with_enter
    expect_grid "$(air_rows 1)$(row 1 rock dirt 9),$(row 1 wood rock 9),$(air_rows 8)$(row 12 0)" \
        '[]' '[]'
    [ "$(game_lines | sort -u)" = saved ] || fail "unexpected lines on standard error"
    ;;
clipboard)
    start_game first.json
    wait_for_editor
    paint_piece
    ctrl_drag 1 1 2 2
    ctrl_tap c
    # The second editor, beside the first, which keeps running and owns the clipboard.
    first_pid=$pid first_wid=$wid
    trap 'kill "$first_pid" 2>/dev/null; cleanup' EXIT
    err=$dir/second.stderr
    "$game" second.json 2>"$err" &
    pid=$!
    wid=
    for _ in $(seq 300); do
        wid=$(xdotool search --name '^tovekin!$' | grep -v -x "$first_wid" | head -n 1) || true
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no second window"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 0.3
    wait_for_editor
    over_cell 3 3 && ctrl_tap v
    save_with_enter
    cd "$dir" && mv second.json level.json
    expect_grid "$(air_rows 3)$(row 3 grass grass 7),$(row 3 rock 8),$(air_rows 7 | sed 's/,$//')" \
        '[{"row":4,"col":4}]' '[{"pos":{"row":3,"col":3},"type":"crawler"}]'
    running || fail "the second editor ended"
    kill -0 "$first_pid" 2>/dev/null || fail "the first editor ended"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok"
