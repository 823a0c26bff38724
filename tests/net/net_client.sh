#!/usr/bin/env bash
# The Windows client's tests under Wine against a server of the Linux build on 127.0.0.1.
# Usage: net_client.sh RUN_IN_WINE NET_CLIENT_TESTS.exe NET_TEST_SERVER
set -u
run_in_wine=$1
tests=$2
server=$3
[ -x "$server" ] || { echo "no $server: build the Linux tests first"; exit 1; }
work=$(mktemp -d)
# The server runs until its input ends: the pipe closes when this script ends, however.
exec 3> >("$server" >"$work/ports")
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/ports" ] && break; sleep 0.05; done
read -r port closed <"$work/ports" || { echo "the test server did not start"; exit 1; }
TOVEKIN_NET_SERVER=http://127.0.0.1:$port TOVEKIN_NET_CLOSED_PORT=$closed "$run_in_wine" "$tests"
