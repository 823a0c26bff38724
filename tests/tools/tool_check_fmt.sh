#!/usr/bin/env bash
# tovekin-tool check and fmt: their lines, output bytes and exit statuses.
# Usage: tool_check_fmt.sh TOOL FIXTURES_DIR
set -u
tool=$1
fixtures=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# expect NAME STATUS STDOUT STDERR -- COMMAND...: runs the command, compares all three.
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$status" ] || fail "$name: exit status $got, expected $status"
  [ "$(cat "$work/out")" = "$out" ] || fail "$name: stdout was [$(cat "$work/out")], expected [$out]"
  [ "$(cat "$work/err")" = "$err" ] || fail "$name: stderr was [$(cat "$work/err")], expected [$err]"
}

printf '{\n  "tiles": [[36]]}' >"$work/bad_tile.json"
printf '{"tiles":' >"$work/cut.json"
head -c 1048577 /dev/zero | tr '\0' ' ' >"$work/too_big.json"
mkdir "$work/folder"
cp "$fixtures/two_cells.json" "$work/canonical.json"

expect "check one good" 0 "$work/canonical.json: ok" "" -- "$tool" check "$work/canonical.json"
expect "check the catalogue" 0 "$(for i in $(seq 0 10); do echo "@$i: ok"; done)" "" -- \
  "$tool" check @0 @1 @2 @3 @4 @5 @6 @7 @8 @9 @10
expect "check a bad tile" 1 "$work/bad_tile.json: error: InvalidEnumTag at line 2, column 14" "" -- \
  "$tool" check "$work/bad_tile.json"
expect "check a cut file" 1 "$work/cut.json: error: UnexpectedEndOfInput at line 1, column 10" "" -- \
  "$tool" check "$work/cut.json"
expect "check mixed" 1 "$work/canonical.json: ok
$work/missing.json: error: FileNotFound
$work/folder: error: IsDir
$work/too_big.json: error: FileTooBig
@11: error: FileNotFound
$work/canonical.json: ok" "" -- \
  "$tool" check "$work/canonical.json" "$work/missing.json" "$work/folder" "$work/too_big.json" @11 \
  "$work/canonical.json"
level_note="@N is built-in level N (0 to 10); LEVEL is a level file or @N."
expect "check without levels" 2 "" "usage: tovekin-tool check LEVEL...
    read each level as the game does: ok or the error
$level_note" -- "$tool" check

expect "fmt a canonical file" 0 "$(cat "$fixtures/two_cells.json")" "" -- "$tool" fmt "$work/canonical.json"
"$tool" fmt "$work/canonical.json" | cmp -s - "$fixtures/two_cells.json" ||
  fail "fmt a canonical file: bytes differ (no final newline expected)"
expect "fmt a hand-written file" 0 "$("$tool" fmt "$fixtures/hand_written.json")" "" -- \
  "$tool" fmt "$fixtures/hand_written.json"
"$tool" fmt "$fixtures/hand_written.json" >"$work/once.json"
"$tool" fmt "$work/once.json" | cmp -s - "$work/once.json" || fail "fmt is not stable on its own output"
grep -q '"start_facing":"right"' "$work/once.json" || fail "fmt left out a default"

printf 'old content that is longer than the new document, by quite a lot of bytes; %0400d' 0 >"$work/out.json"
expect "fmt -o" 0 "" "" -- "$tool" fmt "$fixtures/two_cells.json" -o "$work/out.json"
cmp -s "$work/out.json" "$fixtures/two_cells.json" || fail "fmt -o: file differs"
expect "fmt -o first" 0 "" "" -- "$tool" fmt -o "$work/out2.json" @3
"$tool" cat @3 >"$work/cat3.json"
"$tool" fmt "$work/cat3.json" | cmp -s - "$work/out2.json" || fail "fmt -o first: file differs"
[ "$(ls -A "$work" | grep -c tovekin-save)" = 0 ] || fail "a temporary file was left"

expect "fmt a bad file" 1 "" "$work/bad_tile.json: error: InvalidEnumTag at line 2, column 14" -- \
  "$tool" fmt "$work/bad_tile.json"
expect "fmt a bad file with -o" 1 "" "$work/cut.json: error: UnexpectedEndOfInput at line 1, column 10" -- \
  "$tool" fmt "$work/cut.json" -o "$work/never.json"
[ -e "$work/never.json" ] && fail "fmt wrote a file for a bad level"
expect "fmt into a missing folder" 1 "" "$work/no/such.json: error: FileNotFound" -- \
  "$tool" fmt "$work/canonical.json" -o "$work/no/such.json"
expect "fmt into a folder" 1 "" "$work/folder: error: IsDir" -- \
  "$tool" fmt "$work/canonical.json" -o "$work/folder"
usage="usage: tovekin-tool fmt LEVEL [-o OUT]
    write the level's canonical bytes to stdout or OUT
$level_note"
expect "fmt without a level" 2 "" "$usage" -- "$tool" fmt
expect "fmt with two levels" 2 "" "$usage" -- "$tool" fmt @1 @2
expect "fmt with -o and no name" 2 "" "$usage" -- "$tool" fmt @1 -o

finish "all tool cases passed"
