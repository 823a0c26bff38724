#!/usr/bin/env bash
# The real program in a window: titled "tovekin!" at 864 x 864, Escape does not close it,
# a close request from the window system ends it with status 0.
# usage: window_e2e.sh TOVEKIN XCLOSE   (run under tests/support/with-display)
set -euo pipefail
game=$1 xclose=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# Generous waits: the machines that run this are shared and often busy.
wid=$(timeout 60 xdotool search --sync --name '^tovekin!$' | head -n 1) || fail "no window titled tovekin!"
[ "$(xdotool getwindowname "$wid")" = "tovekin!" ] || fail "title"
for _ in $(seq 50); do
  geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
  [ "$geometry" = "864x864" ] && break
  sleep 0.1
done
[ "$geometry" = "864x864" ] || fail "window is $geometry, not 864x864"

xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --delay 50 Escape Escape
sleep 1
kill -0 $pid 2>/dev/null || fail "Escape closed the window"

"$xclose" "$wid"
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "a close request did not end the program"
status=0
wait $pid || status=$?
trap - EXIT
[ $status -eq 0 ] || fail "exit status $status after a close request"
echo "ok"
