#!/usr/bin/env bash
# The Windows programs are self-contained: every DLL they import is one of Windows' own,
# found in the system folder of a fresh Wine prefix (none of the compiler's runtime DLLs).
# usage: imports.sh RUN_IN_WINE OBJDUMP PROGRAM.exe...
set -euo pipefail
wine=$1 objdump=$2
shift 2
system=$("$wine" --prefix)/drive_c/windows/system32
[ -d "$system" ] || { echo "FAIL: no system folder at $system" >&2; exit 1; }
failed=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$dlls" ] || { echo "FAIL: $exe: no imports found" >&2; failed=1; }
  for dll in $dlls; do
    if [ -z "$(find "$system" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      echo "FAIL: $(basename "$exe") imports $dll, which Windows does not have" >&2
      failed=1
    fi
  done
done
[ $failed -eq 0 ] && echo ok
exit $failed
