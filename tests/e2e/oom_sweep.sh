#!/usr/bin/env bash
# Runs the headless way from a level file to play once with every allocation granted, then
# once for each allocation refusing it and every one after. Each run must end either well
# (status 0, nothing on standard error) or with exactly "error: OutOfMemory" and status 1;
# never with a crash. The level file is then either untouched or wholly the saved level,
# and no temporary file is left beside it.
# usage: oom_sweep.sh OOM_PROBE LEVEL SCRIPT
set -euo pipefail
probe=$1 level=$2 script=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dir"

cp "$level" "$work/dir/level.json"
total=$("$probe" "$work/dir/level.json" "$script" count 2>"$work/err") ||
  fail "the run without failures ended with status $?: $(cat "$work/err")"
[ -s "$work/err" ] && fail "the run without failures wrote: $(cat "$work/err")"
cp "$work/dir/level.json" "$work/saved.json"
cmp -s "$level" "$work/saved.json" && fail "the editor's edits were not saved"

out_of_memory=0
for n in $(seq 0 "$total"); do
  cp "$level" "$work/dir/level.json"
  status=0
  "$probe" "$work/dir/level.json" "$script" "$n" >/dev/null 2>"$work/err" || status=$?
  case $status in
    0) [ -s "$work/err" ] && fail "allocation $n refused: status 0 but wrote: $(cat "$work/err")" ;;
    1) [ "$(cat "$work/err")" = "error: OutOfMemory" ] ||
         fail "allocation $n refused: status 1 with: $(cat "$work/err")"
       out_of_memory=$((out_of_memory + 1)) ;;
    *) fail "allocation $n refused: status $status: $(head -c 2000 "$work/err")" ;;
  esac
  cmp -s "$work/dir/level.json" "$level" || cmp -s "$work/dir/level.json" "$work/saved.json" ||
    fail "allocation $n refused: the level file is neither the old one nor the saved one"
  leftover=$(ls -A "$work/dir")
  [ "$leftover" = "level.json" ] || fail "allocation $n refused: left behind: $leftover"
done
[ "$out_of_memory" -gt 0 ] || fail "no refused allocation ended in OutOfMemory"
echo "ok: $total allocations, $out_of_memory runs ended with OutOfMemory"
