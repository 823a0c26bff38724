#!/usr/bin/env bash
# The service's systemd units as systemd reads them: every key known, every value valid.
# systemd only warns about a key it does not know and then ignores it, so a misspelt
# sandboxing setting would leave the service unprotected without failing: any word from
# it fails the test. The units name the installed program; here it is PROGRAM.
# Usage: service_units_test.sh PROGRAM
set -u
TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
for unit in tovekin-server.service tovekin-server-worker.service; do
  sed "s|/usr/bin/tovekin-server|$program|" "$TOP/packaging/$unit" >"$work/$unit"
  said=$(cd "$work" && systemd-analyze verify --man=no "./$unit" 2>&1)
  status=$?
  if [ $status -ne 0 ] || [ -n "$said" ]; then
    fail "$unit (status $status):"
    printf '%s\n' "$said"
  fi
done
finish "both units verified"
