#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: the
# program, help.zam and the examples in the data folder, the icon in both
# sizes, and a desktop entry that starts the program in its data folder.
# Usage: check_install.sh BUILD_FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*"; exit 1; }
[ -x "$prefix/bin/zam" ] || fail "no program in bin"
[ -s "$prefix/share/zam/help.zam" ] || fail "no help.zam in the data folder"
ls "$prefix"/share/zam/examples/*.zam >/dev/null 2>&1 || fail "no examples"
for size in 16 32; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zam.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  if command -v identify >/dev/null; then
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
  fi
done
entry="$prefix/share/applications/zam.desktop"
[ -s "$entry" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/zam" "$entry" || fail "the desktop entry does not start $prefix/bin/zam"
grep -qx "Path=$prefix/share/zam" "$entry" || fail "the desktop entry does not start in the data folder"
grep -qx "Icon=zam" "$entry" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry is not valid"
fi
echo "install check: ok"
