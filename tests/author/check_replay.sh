#!/usr/bin/env bash
# check_replay.sh TOOL EXPECTED STATUS LEVEL SCRIPT [OPTIONS...]
# Runs `TOOL replay LEVEL SCRIPT OPTIONS...` and checks its exit status, and that every
# line of EXPECTED (blank lines and lines starting with '#' aside) is a line of the
# output, in the same order.
set -u
tool=$1 expected=$2 want_status=$3
shift 3
out=$("$tool" replay "$@")
status=$?
failed=0
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  failed=1
fi
printf '%s\n' "$out" | awk -v expected="$expected" '
  BEGIN {
    n = 0; i = 0
    while ((getline line < expected) > 0)
      if (line != "" && substr(line, 1, 1) != "#") want[n++] = line
  }
  i < n && $0 == want[i] { i++ }
  END {
    if (i < n) { print "missing or out of order: " want[i]; exit 1 }
  }' || failed=1
if [ "$failed" != 0 ]; then
  echo "--- output (last 5 lines):"
  printf '%s\n' "$out" | tail -5
fi
exit "$failed"
