#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: the
# program, help.zam and the examples in the data folder, the man page, and
# the desktop integration (icons, desktop entry, MIME type, metainfo).
# Usage: check_install.sh BUILD_FOLDER
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*"; exit 1; }
[ -x "$prefix/bin/zam" ] || fail "no program in bin"
[ -s "$prefix/share/zam/help.zam" ] || fail "no help.zam in the data folder"
ls "$prefix"/share/zam/examples/*.zam >/dev/null 2>&1 || fail "no examples"
[ -s "$prefix/share/zam/examples/universale_unaria.zam" ] || fail "no universal machine in the examples"
"$prefix/bin/zam-run" universal unary "$prefix/share/zam/examples/somma_unaria.zam" --tape 11+1 \
  >/dev/null || fail "the installed zam-run universal does not find its machine or does not agree"
gzip -t "$prefix/share/man/man1/zam.1.gz" 2>/dev/null || fail "no compressed man page zam.1"
"$here/check_desktop_files.sh" "$prefix" "$prefix" || fail "the desktop files are not right"
echo "install check: ok"
