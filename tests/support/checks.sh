# Sourced by the tests written in shell: a scratch folder $work, removed at exit; fail,
# which prints a failure and counts it; and finish, the test's last word.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# finish SUMMARY: prints SUMMARY when nothing failed; exits 1 when something did.
finish() {
  [ "$failures" = 0 ] && echo "$1"
  exit $((failures > 0))
}
