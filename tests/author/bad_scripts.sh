#!/usr/bin/env bash
# bad_scripts.sh TOOL LEVEL: malformed scripts and arguments end with status 2 and a
# message naming the script's line.
set -u
tool=$1 level=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

expect_error() {  # SCRIPT_TEXT LINE
  printf '%b' "$1" > "$dir/script"
  err=$("$tool" replay "$level" "$dir/script" 2>&1 >/dev/null)
  status=$?
  if [ "$status" != 2 ] || [[ "$err" != *"script:$2:"* ]]; then
    echo "script $(printf '%q' "$1"): status $status, message: $err (expected line $2)"
    failed=1
  fi
}

expect_error 'x right\n' 1
expect_error '3\n' 1
expect_error '3 jump\n' 1
expect_error '0 right\n' 1
expect_error '-1 right\n' 1
expect_error '3 right +space\n' 1
expect_error '3 right++space\n' 1
expect_error '3 Right\n' 1
expect_error '3 \n' 1
expect_error '99999999999 -\n' 1
expect_error '# walk\n\n5 right\n2 -\n 1 left\n' 5
expect_error '1 -\r\n2 left+\r\n' 2

# Arguments: usage errors are status 2, an unreadable level is status 1.
printf '1 -\n' > "$dir/ok"
for args in "" "$level" "$level $dir/ok --view" "$level $dir/ok --view -5" \
            "$level $dir/ok --view +5" "$level $dir/ok --view 0x10" "$level $dir/ok --view inf" \
            "$level $dir/ok --expect maybe" "$level $dir/ok --bogus" "$level $dir/ok extra" \
            "$level $dir/missing"; do
  # shellcheck disable=SC2086
  "$tool" replay $args >/dev/null 2>&1
  status=$?
  if [ "$status" != 2 ]; then
    echo "arguments '$args': status $status, expected 2"
    failed=1
  fi
done
err=$("$tool" replay "$dir/no-such-level.json" "$dir/ok" 2>&1 >/dev/null)
if [ $? != 1 ] || [ "$err" != "error: FileNotFound" ]; then
  echo "missing level: '$err'"
  failed=1
fi
exit "$failed"
