#!/usr/bin/env bash
# solve_args.sh TOOL LEVEL: bad arguments end with status 2, file errors with "error: Name"
# and status 1, and a script goes to standard output when there is no -o.
set -u
tool=$1 level=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# status | stderr must contain | arguments after "solve"
while IFS='|' read -r want text args; do
  [ -z "$want" ] && continue
  # shellcheck disable=SC2086
  "$tool" solve $args >"$dir/out" 2>"$dir/err"
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" "$dir/err"; then
    echo "solve $args: status $status (expected $want), stderr:"
    cat "$dir/err"
    failed=1
  fi
done <<CASES
2|usage: tovekin-tool solve|
2|usage: tovekin-tool solve|$level $level
2|usage: tovekin-tool solve|$level --seconds
2|usage: tovekin-tool solve|$level --seconds 0
2|usage: tovekin-tool solve|$level --seconds -3
2|usage: tovekin-tool solve|$level --seconds soon
2|usage: tovekin-tool solve|$level --seconds inf
2|usage: tovekin-tool solve|$level -o
2|usage: tovekin-tool solve|$level --fast
1|error: FileNotFound|$dir/missing.json
1|error: IsDir|$dir
1|error: UnexpectedEndOfInput|$dir/out
1|error: FileNotFound|$level -o $dir/missing/found.replay
CASES

"$tool" solve "$level" --seconds 120 >"$dir/found.replay" 2>"$dir/err" &&
  "$tool" replay "$level" "$dir/found.replay" --expect won >/dev/null || {
  echo "the script written to standard output does not win"
  cat "$dir/err"
  failed=1
}
exit $failed
