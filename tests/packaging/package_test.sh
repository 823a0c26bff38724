#!/usr/bin/env bash
# The Debian package built from this build tree: exactly the files a player gets, with
# their modes, the package's fields, a menu entry that starts a packaged program, and the
# packaged level tool working from the unpacked tree.
# Usage: package_test.sh BUILD_DIR VERSION
set -u
TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$1
version=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

deb=$("$TOP/packaging/make-deb" "$build" "$work/dist") || { echo "FAIL: make-deb"; exit 1; }
[ "$(basename "$deb")" = "tovekin_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file name $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
root=$work/root

# Every file of the package, with its mode; nothing more, nothing less.
expected=$(cat <<'FILES'
755 usr/bin/tovekin-tool
755 usr/games/tovekin
644 usr/share/applications/tovekin.desktop
644 usr/share/doc/tovekin/LICENSE_FONT
644 usr/share/doc/tovekin/changelog.gz
644 usr/share/doc/tovekin/copyright
644 usr/share/icons/hicolor/64x64/apps/tovekin.png
644 usr/share/man/man1/tovekin-tool.1.gz
644 usr/share/man/man6/tovekin.6.gz
644 usr/share/man/man8/tovekin-server.8.gz
644 usr/share/metainfo/invalid.tovekin.tovekin.metainfo.xml
FILES
)
got=$(cd "$root" && find . -type f -printf '%m %P\n' | LC_ALL=C sort -k2)
[ "$got" = "$expected" ] || fail "packaged files differ:
$(diff <(echo "$expected") <(echo "$got"))"
bad_dirs=$(cd "$root" && find . -type d ! -perm 755)
[ -z "$bad_dirs" ] || fail "folders not 755: $bad_dirs"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = "root/root" ] || fail "files not owned by root: $owners"

# Fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tovekin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
for dependency in libc6 libstdc++6 libsdl2-2.0-0 libgl1; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "Depends lacks $dependency: $(field Depends)"
done
[ "$(field Installed-Size)" -gt 0 ] 2>/dev/null || fail "Installed-Size: $(field Installed-Size)"

# The menu entry starts a packaged program and shows a packaged icon; the metainfo
# describes that entry.
desktop=$root/usr/share/applications/tovekin.desktop
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/games/$command" ] || fail "menu entry runs $command, which is not in usr/games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/64x64/apps/$icon.png" ] || fail "no icon $icon"
metainfo=$root/usr/share/metainfo/invalid.tovekin.tovekin.metainfo.xml
grep -q '<launchable type="desktop-id">tovekin.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch tovekin.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# Manual pages: compressed, of this version, and readable (no roff warnings).
for page in man6/tovekin.6.gz man1/tovekin-tool.1.gz man8/tovekin-server.8.gz; do
  text=$(zcat "$root/usr/share/man/$page") || fail "$page is not gzip"
  printf '%s\n' "$text" | head -n 1 | grep -qF "\"tovekin! $version\"" || fail "$page: not version $version"
  warnings=$(printf '%s\n' "$text" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The copyright file in the machine-readable format, with the licences of the pieces built in.
copyright=$root/usr/share/doc/tovekin/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright: not the machine-readable format"
for license in Zlib CC0-1.0 UFL-1.0 Expat; do
  grep -q "^License: $license\$" "$copyright" || fail "copyright: no $license licence text"
done
grep -qF 'UBUNTU FONT LICENCE Version 1.0' "$copyright" || fail "copyright: no font licence text"
cmp -s "$root/usr/share/doc/tovekin/LICENSE_FONT" "$(sed -n 's/^TOVEKIN_FONT_DIR:PATH=//p' "$build/CMakeCache.txt")/LICENSE_FONT" ||
  fail "LICENSE_FONT is not the font's licence"

# The packaged level tool runs from the unpacked tree.
tool=$root/usr/bin/tovekin-tool
[ "$("$tool" --version)" = "tovekin-tool $version" ] || fail "tool --version: $("$tool" --version)"
"$tool" --help | grep -q '^usage: tovekin-tool' || fail "tool --help"
level=$(ls "$TOP"/levels/*.json | head -n 1)
[ "$("$tool" check "$level" @10)" = "$level: ok
@10: ok" ] || fail "tool check: $("$tool" check "$level" @10 2>&1)"
"$tool" cat @0 | cmp -s - "$level" || fail "tool cat @0 is not $level"
"$tool" replay @0 "$TOP/tests/fixtures/replays/level-01.replay" --expect won >/dev/null ||
  fail "tool replay of level 1 was not won"

# Debian's own checks: no lintian errors (its other findings are shown), and a valid
# software-centre description.
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || fail "lintian found errors"
cat "$work/lintian"
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 ||
  fail "appstreamcli: $(cat "$work/appstream")"

finish "the package holds what it should"
