#!/usr/bin/env bash
# solve_case.sh TOOL LEVEL STATUS PATTERN
# Runs `TOOL solve LEVEL -o SCRIPT` (a generous time limit: sanitized builds are slow) and checks its exit status. On 0 the script must win
# the level under `TOOL replay --expect won` and have a line matching PATTERN (grep -E):
# the move the level is built to need. On 1 no script may be written.
set -u
tool=$1 level=$2 want_status=$3 pattern=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tool" solve "$level" --seconds 120 -o "$dir/found.replay" 2>"$dir/stderr"
status=$?
fail() {
  echo "$*"
  echo "--- stderr:"
  cat "$dir/stderr"
  [ -e "$dir/found.replay" ] && { echo "--- script:"; cat "$dir/found.replay"; }
  exit 1
}
[ "$status" = "$want_status" ] || fail "exit status $status, expected $want_status"
if [ "$want_status" = 0 ]; then
  "$tool" replay "$level" "$dir/found.replay" --expect won >/dev/null ||
    fail "the script found does not win the level"
  grep -v '^#' "$dir/found.replay" | grep -Eq "$pattern" || fail "no line matches $pattern"
  grep -Eq "^solve: won in [0-9]+ frames" "$dir/stderr" || fail "no 'won in N frames' line"
else
  [ ! -e "$dir/found.replay" ] || fail "a script was written for a level with no win"
  grep -q "no win found" "$dir/stderr" || fail "no 'no win found' line"
  grep -q "best: " "$dir/stderr" || fail "the best progress is not told"
fi
exit 0
