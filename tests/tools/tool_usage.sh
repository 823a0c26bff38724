#!/usr/bin/env bash
# tovekin-tool's help, version and wrong arguments: each wrong call prints its command's usage
# (the same lines --help shows for it) on stderr with status 2.
# Usage: tool_usage.sh TOOL VERSION
set -u
tool=$1
version=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

"$tool" --help >"$work/help" 2>"$work/help.err"
[ $? = 0 ] || fail "--help: status is not 0"
[ -s "$work/help.err" ] && fail "--help wrote to stderr"
head -n 1 "$work/help" | grep -q '^usage: tovekin-tool COMMAND' || fail "--help: no usage line"

out=$("$tool" --version 2>&1)
[ $? = 0 ] && [ "$out" = "tovekin-tool $version" ] || fail "--version printed [$out]"

# Wrong calls of each command, and the command whose usage they must print.
while read -r command args; do
  # shellcheck disable=SC2086
  "$tool" $command $args >"$work/out" 2>"$work/err"
  status=$?
  name="$command $args"
  [ "$status" = 2 ] || fail "$name: status $status, expected 2"
  [ -s "$work/out" ] && fail "$name: wrote to stdout"
  usage=$(head -n 1 "$work/err")
  case $usage in
    "usage: tovekin-tool $command "*) ;;
    *) fail "$name: first line [$usage]" ;;
  esac
  # The same synopsis and summary as in --help.
  summary=$(sed -n 2p "$work/err")
  grep -qxF "  ${usage#usage: tovekin-tool }" "$work/help" || fail "$name: synopsis not in --help"
  grep -qxF "  $summary" "$work/help" || fail "$name: summary not in --help"
done <<'CASES'
cat
cat @11
cat @1 @2
check
fmt
fmt @1 -o
fmt @1 @2
map
map @1
replay
replay @1
replay @1 script --bogus
replay @1 script --view -1
solve
solve @1 @2
solve @1 --seconds
publish
publish @1
publish --server http://127.0.0.1:8480
publish @1 @2 --server http://127.0.0.1:8480
publish @1 --server http://127.0.0.1:8480 --title
publish @1 --server http://127.0.0.1:8480 --bogus
get
get 3
get --server http://127.0.0.1:8480
get x --server http://127.0.0.1:8480
get 0 --server http://127.0.0.1:8480
get 3 4 --server http://127.0.0.1:8480
CASES

# No command, an unknown one, or help with more after it: the whole help on stderr.
for args in "" "nope" "--help extra" "--version 2" "-x"; do
  # shellcheck disable=SC2086
  "$tool" $args >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || fail "[$args]: status $status, expected 2"
  [ -s "$work/out" ] && fail "[$args]: wrote to stdout"
  tail -n "$(wc -l <"$work/help")" "$work/err" | cmp -s - "$work/help" ||
    fail "[$args]: the help is not on stderr"
done

finish "all usage cases passed"
