#!/usr/bin/env bash
# Every built-in level's winning replay gives the same trace, byte for byte, on Windows
# (under Wine) as on Linux, and is won on both.
# usage: replay_traces.sh RUN_IN_WINE TOVEKIN_TOOL_EXE LINUX_TOVEKIN_TOOL REPLAYS NN...
# (NN: the levels' numbers as their replays are named, 01 for the first)
set -euo pipefail
wine=$1 windows_tool=$2 linux_tool=$3 replays=$4
shift 4
[ $# -gt 0 ] || { echo "no levels named" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
for nn in "$@"; do
  args=(replay "@$((10#$nn - 1))" "$replays/level-$nn.replay" --trace --expect won)
  "$linux_tool" "${args[@]}" >"$dir/linux-$nn" 2>&1 || { echo "level $nn: not won on Linux" >&2; failed=1; }
  "$wine" "$windows_tool" "${args[@]}" >"$dir/windows-$nn" 2>&1 || { echo "level $nn: not won on Windows" >&2; failed=1; }
  if ! cmp -s "$dir/linux-$nn" "$dir/windows-$nn"; then
    echo "level $nn: the traces differ ($(wc -l <"$dir/linux-$nn") lines on Linux)" >&2
    diff "$dir/linux-$nn" "$dir/windows-$nn" | head -n 6 >&2
    failed=1
  fi
done
[ $failed -eq 0 ] && echo ok
exit $failed
