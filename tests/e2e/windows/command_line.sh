#!/usr/bin/env bash
# The Windows command line end to end: names with spaces and accents reach the program
# and come back out unchanged; an unpaired surrogate is "error: InvalidCmdLine", status 1.
# usage: command_line.sh RUN_IN_WINE TOVEKIN_TOOL_EXE RUN_COMMAND_LINE_EXE FIXTURES
set -euo pipefail
wine=$1 tool=$2 launcher=$3 fixtures=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
cp "$tool" tovekin-tool.exe
name="mon niveau é.json"
cp "$fixtures/two_cells.json" "$name"

# From a shell, through Wine's own conversion of the arguments.
out=$("$wine" tovekin-tool.exe check "$name" missing.json) && fail "a missing file was ok"
[ "$out" = "$name: ok"$'\n'"missing.json: error: FileNotFound" ] || fail "check printed: $out"

# Exact command lines: quotes, backslashes, and text that is not UTF-16.
run() { "$wine" "$launcher" tovekin-tool.exe "$1"; }
out=$(run "tovekin-tool.exe check \"$name\" .\\\\\"$name\"") || fail "quoted names: $out"
[ "$out" = "$name: ok"$'\n'".\\$name: ok" ] || fail "quoted names printed: $out"

status=0
err=$(run "tovekin-tool.exe check x#.json" 2>&1 >/dev/null) || status=$?
[ $status -eq 1 ] || fail "an unpaired surrogate: status $status"
[ "$err" = "error: InvalidCmdLine" ] || fail "an unpaired surrogate printed: $err"
echo ok
