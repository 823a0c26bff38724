#!/usr/bin/env bash
# The real program's window switching to fullscreen and back, and pausing when another
# window takes the focus, driven with synthetic keys under Xvfb (1920 x 1080, no window
# manager).
# usage: window_modes_e2e.sh CASE TOVEKIN XCLOSE XGRAB XTAKEFOCUS
#   fullscreen        F11 and Alt+Enter switch the game between its window and the whole
#                     screen, the canvas letterboxed there; Alt+Enter does not start a level
#   editor-fullscreen the same in the editor, where Alt+Enter does not save
#   focus             a level in play pauses when another window takes the focus, and is
#                     still paused when the game has it back
set -euo pipefail
case_name=$1 game=$2 xclose=$3 xgrab=$4 xtakefocus=$5
source "$(dirname "$0")/../support/drive_game.sh"

SKY="0 121 241"  # the level select background and the sky tile
BOX_LIT="255 127 200"
WHITE="255 255 255"
BLACK="0 0 0"
SHADED_SKY="0 60 120"  # sky under the pause's half-black shade
SCREEN="1920x1080"
# On that screen the canvas is 1080 pixels square, 420 pixels from the left.
full_x() { echo $((420 + $1 * 5 / 4)); }
full_y() { echo $(($1 * 5 / 4)); }

close_and_wait() {
    "$xclose" "$wid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status after a close request"
}

case $case_name in
fullscreen)
    start_game
    wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"
    tap F11
    wait_geometry "$SCREEN" "F11 on the level select"
    wait_pixel "$(full_x 316)" "$(full_y 274)" "$BOX_LIT" "box 1 in fullscreen"
    alt_tap Return
    wait_geometry 864x864 "Alt+Enter in fullscreen"
    sleep 0.5
    wait_pixel 316 274 "$BOX_LIT" "still the level select after Alt+Enter"
    pixel_near 330 110 "$SKY" || fail "Alt+Enter started a level"

    # In play the canvas keeps its square shape, with black bars beside it.
    tap Return
    wait_pixel 330 110 "$WHITE" "the dialogue box of level 1"
    alt_tap Return
    wait_geometry "$SCREEN" "Alt+Enter in play"
    wait_pixel "$(full_x 330)" "$(full_y 110)" "$WHITE" "the dialogue box in fullscreen"
    wait_pixel "$(full_x 600)" "$(full_y 200)" "$SKY" "the sky in fullscreen"
    wait_pixel 200 540 "$BLACK" "the bar left of the canvas"
    wait_pixel 1720 540 "$BLACK" "the bar right of the canvas"
    tap F11
    wait_geometry 864x864 "F11 in play"
    wait_pixel 330 110 "$WHITE" "the dialogue box back in the window"
    close_and_wait
    ;;
editor-fullscreen)
    start_game "$dir/new level.json"
    wait_for_editor
    saves=$(game_lines | wc -l)
    alt_tap Return
    wait_geometry "$SCREEN" "Alt+Enter in the editor"
    tap F11
    wait_geometry 864x864 "F11 in the editor"
    sleep 0.5
    [ "$(game_lines | wc -l)" -eq "$saves" ] || fail "Alt+Enter saved the level"
    tap Tab
    close_and_wait
    ;;
focus)
    start_game
    wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"
    tap Return
    wait_pixel 330 110 "$WHITE" "the dialogue box of level 1"
    for _ in $(seq 12); do
        pixel_near 330 110 "$WHITE" || break
        tap Return
    done
    wait_pixel 330 110 "$SKY" "the dialogue closed"
    pixel_near 600 200 "$SKY" || fail "no sky at (600, 200) in play"

    # Another window takes the focus, away from the game's corner of the screen.
    take_focus_away
    wait_pixel 600 200 "$SHADED_SKY" "the pause shade once the focus left"
    close_focus_taker

    # Back in the game: still paused until Escape.
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 1
    pixel_near 600 200 "$SHADED_SKY" || fail "the pause ended when the focus came back"
    tap Escape
    wait_pixel 600 200 "$SKY" "Escape resumed"
    close_and_wait
    ;;
*)
    fail "unknown case"
    ;;
esac
echo ok
