#!/usr/bin/env bash
# The real program played through its window with synthetic keys and mouse: the level
# select screen, Enter on level 1, its dialogue read through, a walk, Escape to pause,
# Backspace back to the level select screen with the cursor where it was, a click on box 11
# starting the boss level, and a close request ending the program with status 0.
# usage: play_e2e.sh TOVEKIN XCLOSE XGRAB   (run under tests/support/with-display)
set -euo pipefail
game=$1 xclose=$2 xgrab=$3
source "$(dirname "$0")/../support/drive_game.sh"

SKY="0 121 241"                # the level select background and the sky tile
BOX_NORMAL="200 50 100"
BOX_LIT="255 127 200"
WHITE="255 255 255"
SHADED_SKY="0 60 120"          # sky under the half-black shade

start_game

# raylib reads the keys once a frame: hold each one over a few frames.
press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.1; }

greyish() {
    local c=($("$xgrab" "$wid" pixel "$1" "$2"))
    local d1=$((c[0] - c[1])) d2=$((c[1] - c[2]))
    [ ${d1#-} -le 30 ] && [ ${d2#-} -le 30 ] && [ "${c[0]}" -ge 50 ] && [ "${c[0]}" -le 230 ]
}

# Level select: blue background, the cursor on box 1, the others normal.
wait_pixel 10 10 "$SKY" "level select background"
wait_pixel 316 274 "$BOX_LIT" "box 1 under the cursor"
wait_pixel 400 274 "$BOX_NORMAL" "box 2"
wait_pixel 400 526 "$BOX_NORMAL" "box 11"

# Enter on level 1: its start dialogue.
press Return
wait_pixel 330 110 "$WHITE" "the dialogue box of level 1"
wait_pixel 330 60 "$WHITE" "the dialogue box of level 1"

# Read through it: Enter completes a line, then moves on.
for _ in $(seq 12); do
    pixel_near 330 110 "$WHITE" || break
    press Return
    sleep 0.2
done
wait_pixel 330 110 "$SKY" "the dialogue closed"

# Walk right: the player leaves its start cell.
pixel_near 54 435 "$SKY" 20 && fail "no player at its start"
xdotool keydown Right
sleep 1
xdotool keyup Right
wait_pixel 54 435 "$SKY" "the player walked away from its start"

# Escape pauses: the shade darkens the sky.
press Escape
wait_pixel 600 200 "$SHADED_SKY" "the pause shade"

# Backspace quits to the level select screen, the cursor still on box 1.
press BackSpace
wait_pixel 10 10 "$SKY" "back on the level select screen"
wait_pixel 316 274 "$BOX_LIT" "the cursor kept on box 1"
wait_pixel 400 274 "$BOX_NORMAL" "box 2 after returning"

# The pointer lights box 11; a click on it starts the boss level.
xdotool mousemove --window "$wid" 430 560
wait_pixel 400 526 "$BOX_LIT" "box 11 under the pointer"
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
wait_pixel 330 110 "$WHITE" "the dialogue box of the boss level"
for _ in $(seq 100); do greyish 300 650 && break; sleep 0.1; done
greyish 300 650 || fail "no boss body at (300, 650): $("$xgrab" "$wid" pixel 300 650)"

# A close request ends the program with status 0.
"$xclose" "$wid"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status after a close request"
echo "ok"
