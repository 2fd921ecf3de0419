#!/usr/bin/env bash
# Checks the desktop integration files under an installed tree, as installed
# under PREFIX (the prefix the files name, which may differ from where they
# lie, as in an unpacked package): the program's and its files' icons in every
# size, a valid desktop entry that opens files in the data folder, the MIME
# type as shared-mime-info reads it with its own icon, and metainfo that
# AppStream accepts, with its licences and a described release.
# Usage: check_desktop_files.sh ROOT PREFIX   (ROOT holds share/ of PREFIX)
set -euo pipefail
root=$1 prefix=$2
fail() { echo "desktop files check: $*"; exit 1; }

for size in 16 32 48 64 128 256; do
  for icon in "$root/share/icons/hicolor/${size}x${size}/apps/zam.png" \
    "$root/share/icons/hicolor/${size}x${size}/mimetypes/text-x-zam.png"; do
    [ -s "$icon" ] || fail "no ${size}x${size} icon $icon"
    if command -v identify >/dev/null; then
      [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
    fi
  done
done

entry="$root/share/applications/zam.desktop"
[ -s "$entry" ] || fail "no desktop entry"
grep -qx "Exec=zam %f" "$entry" || fail "the desktop entry does not open a file with zam"
grep -qx "StartupNotify=true" "$entry" || fail "the desktop entry does not tell the start-up"
grep -q "^Keywords\[it\]=.*simulatore;" "$entry" || fail "the desktop entry has no Italian keywords"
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
grep -qx "text/x-zam:text-x-zam" "$mime/icons" || fail "program files have no icon of their own"

metainfo="$root/share/metainfo/io.github.zam.Zam.metainfo.xml"
[ -s "$metainfo" ] || fail "no metainfo"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "the metainfo names no licence"
grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" || fail "the metainfo's own licence is not CC0-1.0"
grep -q "github\.com\|githubusercontent" "$metainfo" && fail "the metainfo points at a host the project does not have"
xmllint --xpath '//release[1]/description/p' "$metainfo" >/dev/null 2>&1 || fail "the release has no description"
appstreamcli validate --no-net --strict "$metainfo" >/dev/null || {
  appstreamcli validate --no-net --strict "$metainfo"
  fail "the metainfo is not valid"
}
echo "desktop files check: ok"
