# Sourced by end-to-end tests that drive the real program in its window with xdotool
# (under tests/support/with-display). The test sets `game` and may set `case_name`.
#   start_game ARGS...   starts the program on ARGS, waits for its window: `pid`, `wid`;
#                        standard error goes to "$err", or to "$stderr_to" when set
#   tap KEY, shift_tap KEY, ctrl_tap KEY, ctrl_shift_tap KEY, hold KEY SECONDS
#   type_text TEXT       types TEXT as characters, each key down only briefly (a key held
#                        long enough repeats its character)
#   wait_for_exit        waits up to $EXIT_WAIT_SECONDS (10) for the program to end: `status`
#   game_lines           the game's own lines on standard error
#   over_cell ROW COL, click_cell ROW COL   the mouse on a cell of the editor's first view,
#                        or of the view VIEW_LEFT, VIEW_TOP and VIEW_CELL describe
#   wait_for_editor, save_with_enter   Enter in the editor until it saves; Enter, then a
#                        new "saved" line
#   pixel_near X Y "R G B" [TOLERANCE], wait_pixel X Y "R G B" WHAT
#                        the window's colour at a point, read with "$xgrab" (set by the
#                        test); wait_pixel waits up to $PIXEL_WAIT_SECONDS (10)
#   geometry, wait_geometry PATTERN WHAT   the window's size as WxH; waiting until it
#                        matches a shell pattern (up to $PIXEL_WAIT_SECONDS)
#   alt_tap KEY          KEY with Alt held
#   take_focus_away, close_focus_taker   a window of "$xtakefocus" (set by the test) takes
#                        the input focus from the game, and is closed again
# Standard error goes to "$err"; `fail` shows it.

dir=$(mktemp -d)
err=$dir/stderr
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

take_focus_away() {
    "$xtakefocus" >"$dir/taker" &
    taker=$!
    for _ in $(seq 50); do grep -q ready "$dir/taker" && break; sleep 0.1; done
    grep -q ready "$dir/taker" || fail "the other window did not take the focus"
}
close_focus_taker() {
    kill "$taker"
    wait "$taker" 2>/dev/null || true
}

fail() {
    echo "FAIL${case_name:+ ($case_name)}: $*" >&2
    [ -s "$err" ] && grep -v ALSA "$err" | head -n 60 | sed 's/^/  stderr: /' >&2
    exit 1
}

start_game() {
    "$game" "$@" 2>"${stderr_to:-$err}" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^tovekin!$' | head -n 1) ||
        fail "no window titled tovekin!"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 0.3
}

# Keys are held for several frames, so the game sees them go down and come up in different
# frames even on a busy machine.
HOLD=0.2
tap() {
    xdotool keydown "$1"
    sleep $HOLD
    xdotool keyup "$1"
    sleep $HOLD
}
shift_tap() {
    xdotool keydown shift
    sleep $HOLD
    tap "$1"
    xdotool keyup shift
    sleep $HOLD
}
ctrl_tap() {
    xdotool keydown ctrl
    sleep $HOLD
    tap "$1"
    xdotool keyup ctrl
    sleep $HOLD
}
ctrl_shift_tap() {
    xdotool keydown ctrl keydown shift
    sleep $HOLD
    tap "$1"
    xdotool keyup shift keyup ctrl
    sleep $HOLD
}
alt_tap() {
    xdotool keydown alt
    sleep $HOLD
    tap "$1"
    xdotool keyup alt
    sleep $HOLD
}
type_text() {
    xdotool type --delay 150 "$1"
    sleep $HOLD
}
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

running() {
    kill -0 "$pid" 2>/dev/null
}

EXIT_WAIT_SECONDS=${EXIT_WAIT_SECONDS:-10}
wait_for_exit() {
    for _ in $(seq $((EXIT_WAIT_SECONDS * 10))); do running || break; sleep 0.1; done
    running && fail "the program did not end"
    status=0
    wait "$pid" || status=$?
    pid=
}

# Without what the audio libraries print on machines without a sound card.
game_lines() {
    grep -E -x 'saved|error: [A-Za-z]+' "$err" || true
}

# The mouse over the centre of cell (row, col) of the editor's view: by default the starting
# view, where the top-left corner of the grid is at window point (432, 432) and a cell is 36
# pixels wide; a test that moves the view sets VIEW_LEFT, VIEW_TOP and VIEW_CELL to match.
VIEW_LEFT=432 VIEW_TOP=432 VIEW_CELL=36
over_cell() {
    xdotool mousemove --window "$wid" $((VIEW_LEFT + VIEW_CELL * $2 + VIEW_CELL / 2)) \
        $((VIEW_TOP + VIEW_CELL * $1 + VIEW_CELL / 2))
    sleep $HOLD
}
click_cell() {
    over_cell "$1" "$2"
    xdotool mousedown 1
    sleep $HOLD
    xdotool mouseup 1
    sleep $HOLD
}

# The window shows before the game has loaded its pictures; input sent before the
# editor's first frame could come and go unseen. Enter is pressed until a save shows
# that the editor runs.
wait_for_editor() {
    for _ in $(seq 30); do
        tap Return
        [ -n "$(game_lines)" ] && return
    done
    fail "the editor never saved"
}
save_with_enter() {
    local saves
    saves=$(game_lines | wc -l)
    tap Return
    for _ in $(seq 50); do [ "$(game_lines | wc -l)" -gt "$saves" ] && return; sleep 0.1; done
    fail "no \"saved\" line after Enter"
}

pixel_near() {
    local want=($3) tolerance=${4:-6} got
    got=($("$xgrab" "$wid" pixel "$1" "$2")) || return 1
    for i in 0 1 2; do
        local d=$((got[i] - want[i]))
        [ ${d#-} -le "$tolerance" ] || return 1
    done
}
PIXEL_WAIT_SECONDS=${PIXEL_WAIT_SECONDS:-10}
wait_pixel() {
    for _ in $(seq $((PIXEL_WAIT_SECONDS * 10))); do
        pixel_near "$1" "$2" "$3" && return 0
        sleep 0.1
    done
    fail "$4: pixel ($1, $2) is $("$xgrab" "$wid" pixel "$1" "$2"), not $3"
}

geometry() {
    xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}'
}
wait_geometry() {
    for _ in $(seq $((PIXEL_WAIT_SECONDS * 10))); do
        # shellcheck disable=SC2053  # a pattern on purpose
        [[ $(geometry) == $1 ]] && return 0
        sleep 0.1
    done
    fail "$2: the window is $(geometry), not $1"
}
