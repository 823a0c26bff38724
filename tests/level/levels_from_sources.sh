#!/usr/bin/env bash
# The built-in levels are what scripts/make-levels makes from their sources in levels/src/,
# byte for byte: no source changed without its document, no legend or writer change that
# moves a level.
# Usage: levels_from_sources.sh TOOL
set -u
TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tool=$1
source "$TOP/tests/support/checks.sh"
python3 "$TOP/scripts/make-levels" --tool "$tool" --out "$work" || fail "make-levels failed"
for made in "$work"/*.json; do
  name=$(basename "$made")
  cmp -s "$made" "$TOP/levels/$name" || fail "levels/$name is not what levels/src/${name%.json}.txt makes"
done
[ "$(ls "$work" | wc -l)" = "$(ls "$TOP"/levels/*.json | wc -l)" ] ||
  fail "levels/ and levels/src/ hold different levels"
finish "every built-in level is made from its source"
