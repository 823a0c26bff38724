#!/usr/bin/env bash
# tovekin.exe under Wine in a window, driven with synthetic keys and mouse.
# usage: game_e2e.sh CASE RUN_IN_WINE TOVEKIN_EXE XCLOSE XGRAB RUN_COMMAND_LINE_EXE XTAKEFOCUS
#        (under tests/support/with-display)
#   play                  the window "tovekin!" on the level select screen, Enter starts
#                         level 1 with its dialogue, a close request ends it with status 0
#   editor                the editor on a new level named with a space and an accented
#                         letter: painted, saved to the expected bytes, Tab plays it, a
#                         close request ends it with status 0
#   invalid-command-line  an unpaired surrogate on the command line: "error: InvalidCmdLine",
#                         status 1
#   fullscreen            F11 fills the screen with the game and back; Alt+Enter the same,
#                         without starting a level
#   focus                 a level in play pauses when another window takes the focus and is
#                         still paused when the game has it back
set -euo pipefail
case_name=$1 wine=$2 exe=$3 xclose=$4 xgrab=$5 launcher=$6 xtakefocus=$7
game=$wine
# Wine starts and ends programs slowly on a busy machine.
EXIT_WAIT_SECONDS=30 PIXEL_WAIT_SECONDS=20
source "$(dirname "$0")/../../support/drive_game.sh"
cd "$dir"
cp "$exe" tovekin.exe

# The game's window, once it stays: raylib opens a first, hidden window for OpenGL on
# Windows and closes it again, under the same title.
start_game() {
    "$game" "$@" 2>"$err" &
    pid=$!
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name '^tovekin!$' 2>/dev/null | head -n 1) || true
        if [ -n "$wid" ]; then
            sleep 0.5
            xdotool getwindowname "$wid" >/dev/null 2>&1 && break
        fi
        running || fail "the program ended before showing its window"
        sleep 0.1
        wid=
    done
    [ -n "$wid" ] || fail "no window titled tovekin!"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 0.3
}

SKY="0 121 241"  # the level select background and the sky tile
BOX_LIT="255 127 200"
WHITE="255 255 255"
SHADED_SKY="0 60 120"  # sky under the overlays' half-black shade

case $case_name in
play)
    start_game tovekin.exe
    [ "$(xdotool getwindowname "$wid")" = "tovekin!" ] || fail "title"
    wait_pixel 10 10 "$SKY" "level select background"
    wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"
    tap Return
    wait_pixel 330 110 "$WHITE" "the dialogue box of level 1"
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request"
    ;;
editor)
    name="mon niveau é.json"
    start_game tovekin.exe "$name"
    wait_for_editor
    for col in 0 1 2; do click_cell 11 $col; done  # brush "grass"
    over_cell 11 1 && shift_tap b                  # the start
    save_with_enter

    air12='["air","air","air","air","air","air","air","air","air","air","air","air"]'
    tiles=
    for _ in $(seq 11); do tiles+="$air12,"; done
    tiles+='["grass","grass","grass","air","air","air","air","air","air","air","air","air"]'
    expected='{"tiles":['"$tiles"'],"start":{"row":11,"col":1},"start_facing":"right",'
    expected+='"finish":[],"carrots":[],"enemies":[],"start_dialogue":[],'
    expected+='"finish_dialogue":[],"is_final_level":false,"player_type":"nibly",'
    expected+='"timed_spawns":[],"timer":null}'
    printf '%s' "$expected" >expected.json
    cmp "$name" expected.json || fail "saved bytes differ: $(cat "$name")"
    [ "$(ls -A | sort | tr '\n' ' ')" = "expected.json $name stderr tovekin.exe " ] ||
        fail "other files beside the level: $(ls -A)"

    # Tab plays the saved level. Without enemies, finish cells or a countdown it is won at
    # once: its sky under the victory overlay's shade, right of the player's start.
    tap Tab
    sleep 1
    running || fail "the level did not go on playing after Tab"
    wait_pixel 600 200 "$SHADED_SKY" "the saved level won under the victory overlay"
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request in play"
    [ -z "$(game_lines | grep -v -x saved)" ] || fail "unexpected lines on standard error"
    if grep -q $'\r' "$err"; then fail "carriage returns on standard error"; fi
    ;;
fullscreen)
    start_game tovekin.exe
    wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"
    tap F11
    wait_geometry 1920x1080 "F11 on the level select"
    # The canvas, 1080 pixels square, 420 pixels from the left: box 1 at (316, 274) on it.
    wait_pixel 815 343 "$BOX_LIT" "box 1 in fullscreen"
    # Back in a window, which Wine gives back two pixels smaller at each switch.
    tap F11
    wait_geometry "8[5-6][0-9]x8[5-6][0-9]" "F11 in fullscreen"
    alt_tap Return
    wait_geometry 1920x1080 "Alt+Enter"
    sleep 1
    wait_pixel 815 343 "$BOX_LIT" "still the level select after Alt+Enter"
    alt_tap Return
    wait_geometry "8[5-6][0-9]x8[5-6][0-9]" "Alt+Enter in fullscreen"
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request"
    ;;
focus)
    start_game tovekin.exe
    wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"
    tap Return
    wait_pixel 330 110 "$WHITE" "the dialogue box of level 1"
    wait_pixel 600 200 "$SKY" "the sky beside the dialogue"
    take_focus_away
    wait_pixel 600 200 "$SHADED_SKY" "the pause shade once the focus left"
    close_focus_taker
    # Wine makes its window active again on a click, as a desktop would.
    xdotool mousemove --window "$wid" 600 200 click 1
    sleep 1
    pixel_near 600 200 "$SHADED_SKY" || fail "the pause ended when the focus came back"
    tap Escape
    wait_pixel 600 200 "$SKY" "Escape resumed"
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request"
    ;;
invalid-command-line)
    "$wine" "$launcher" tovekin.exe "tovekin.exe level#.json" 2>"$err" &
    pid=$!
    wait_for_exit
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    [ "$(game_lines)" = "error: InvalidCmdLine" ] || fail "no InvalidCmdLine line"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo ok
