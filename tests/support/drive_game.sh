# Sourced by end-to-end tests that drive the real program in its window with xdotool
# (under tests/support/with-display). The test sets `game` and may set `case_name`.
#   start_game ARGS...   starts the program on ARGS, waits for its window: `pid`, `wid`;
#                        standard error goes to "$err", or to "$stderr_to" when set
#   tap KEY, shift_tap KEY, hold KEY SECONDS
#   wait_for_exit        waits up to 10 seconds for the program to end: `status`
#   game_lines           the game's own lines on standard error
# Standard error goes to "$err"; `fail` shows it.

dir=$(mktemp -d)
err=$dir/stderr
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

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
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

running() {
    kill -0 "$pid" 2>/dev/null
}

wait_for_exit() {
    for _ in $(seq 100); do running || break; sleep 0.1; done
    running && fail "the program did not end"
    status=0
    wait "$pid" || status=$?
    pid=
}

# Without what the audio libraries print on machines without a sound card.
game_lines() {
    grep -E -x 'saved|error: [A-Za-z]+' "$err" || true
}
