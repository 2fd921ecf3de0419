#!/usr/bin/env bash
# Checks the desktop integration files under an installed tree, as installed
# under PREFIX (the prefix the files name, which may differ from where they
# lie, as in an unpacked package): the icons in every size, a valid desktop
# entry that opens files in the data folder, the MIME type as
# shared-mime-info reads it, and metainfo that AppStream accepts.
# Usage: check_desktop_files.sh ROOT PREFIX   (ROOT holds share/ of PREFIX)
set -euo pipefail
root=$1 prefix=$2
fail() { echo "desktop files check: $*"; exit 1; }

for size in 16 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/zam.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  if command -v identify >/dev/null; then
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
  fi
done

entry="$root/share/applications/zam.desktop"
[ -s "$entry" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/zam %f" "$entry" || fail "the desktop entry does not open a file with $prefix/bin/zam"
grep -qx "Path=$prefix/share/zam" "$entry" || fail "the desktop entry does not start in the data folder"
grep -qx "Icon=zam" "$entry" || fail "the desktop entry names no icon"
grep -qx "MimeType=text/x-zam;" "$entry" || fail "the desktop entry names no program file type"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"

# The MIME database built from the package file alone, in a scratch folder.
mime=$(mktemp -d)
trap 'rm -rf "$mime"' EXIT
mkdir "$mime/packages"
cp "$root/share/mime/packages/zam.xml" "$mime/packages/"
update-mime-database "$mime" 2>"$mime/errors" >/dev/null || { cat "$mime/errors"; fail "update-mime-database failed"; }
grep -v "search path\|XDG_DATA\|environment variables\|applications may not\|until you set\|directories currently\|^- \|^$" "$mime/errors" && fail "update-mime-database complained"
grep -qx "50:text/x-zam:\*\.zam" "$mime/globs2" || fail "*.zam is not text/x-zam"
grep -qx "text/x-zam text/plain" "$mime/subclasses" || fail "text/x-zam is not a kind of text/plain"
grep -q 'xml:lang="it"' "$mime/text/x-zam.xml" || fail "the MIME type has no Italian comment"

metainfo="$root/share/metainfo/io.github.zam.Zam.metainfo.xml"
[ -s "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net --strict "$metainfo" >/dev/null || {
  appstreamcli validate --no-net --strict "$metainfo"
  fail "the metainfo is not valid"
}
echo "desktop files check: ok"
