#!/usr/bin/env bash
# The level tool built for node plays every built-in level's winning replay to the same
# trace as the native tool, byte for byte.
#   node_replays.sh NATIVE_TOOL NODE_TOOL_JS REPLAY_DIR
set -uo pipefail
native=$1 node_tool=$2 replays=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
for script in "$replays"/level-*.replay; do
  nn=$(basename "$script" .replay); nn=${nn#level-}
  level="@$((10#$nn - 1))"
  "$native" replay "$level" "$script" --trace --expect won >"$dir/native" 2>&1
  native_status=$?
  node "$node_tool" replay "$level" "$script" --trace --expect won >"$dir/node" 2>&1
  node_status=$?
  if [ $native_status -ne 0 ] || [ $node_status -ne 0 ]; then
    echo "level $nn: status $native_status natively, $node_status under node"
    failed=1
  elif ! cmp -s "$dir/native" "$dir/node"; then
    line=$(cmp "$dir/native" "$dir/node" | sed -n 's/.* line \([0-9]*\)$/\1/p')
    echo "level $nn: the traces differ from line $line:"
    echo "  native: $(sed -n "${line}p" "$dir/native" | cut -c1-300)"
    echo "  node:   $(sed -n "${line}p" "$dir/node" | cut -c1-300)"
    failed=1
  else
    echo "level $nn: $(wc -l <"$dir/native") trace lines alike"
  fi
done
exit $failed
