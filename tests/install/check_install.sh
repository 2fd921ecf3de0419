#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: the
# program, help.zam and the examples in the data folder, the man page, and
# the desktop integration (icons, desktop entry, MIME type, metainfo), and
# that the installed zam-run keeps to its own prefix.
# Usage: check_install.sh BUILD_FOLDER MODULES_FROM_BINARY
set -euo pipefail
build=$1 modules_from_binary=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*"; exit 1; }
[ -x "$prefix/bin/zam" ] || fail "no program in bin"
# Printing is a module of its own, found from the program's folder and
# loaded only when PrintP prints.
[ -f "$prefix/bin/$modules_from_binary/zam-printing.so" ] ||
  fail "no printing module in bin/$modules_from_binary"
! readelf -d "$prefix/bin/zam" | grep -E 'NEEDED.*(libQt6PrintSupport|libcups)' ||
  fail "zam loads the printing libraries at start"
[ -s "$prefix/share/zam/help.zam" ] || fail "no help.zam in the data folder"
ls "$prefix"/share/zam/examples/*.zam >/dev/null 2>&1 || fail "no examples"
[ -s "$prefix/share/zam/examples/universale_unaria.zam" ] || fail "no universal machine in the examples"
"$prefix/bin/zam-run" universal unary "$prefix/share/zam/examples/somma_unaria.zam" --tape 11+1 \
  >/dev/null || fail "the installed zam-run universal does not find its machine or does not agree"
# The installed zam-run takes the machines of its own prefix, and never the
# build tree's: with a stub machine that stops at once it runs the stub, and
# with none it finds none; no path of the build is in the installed programs.
machine="$prefix/share/zam/examples/universale_unaria.zam"
printf '000 B 028 B N\r\n' >"$machine"
ran=$("$prefix/bin/zam-run" universal unary "$prefix/share/zam/examples/somma_unaria.zam" --tape 11+1 || true)
[[ $ran == *"universal: 11+1  (1 transitions, state 028"* ]] ||
  fail "the installed zam-run universal does not run its own prefix's machine: $ran"
rm "$machine"
status=0
"$prefix/bin/zam-run" universal unary "$prefix/share/zam/examples/somma_unaria.zam" --tape 11+1 \
  >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "the installed zam-run universal found a machine outside its prefix (status $status)"
build_path=$(cd "$build" && pwd -P)
for program in bin/zam bin/zam-run "bin/$modules_from_binary/zam-printing.so"; do
  ! grep -qF "$build_path" "$prefix/$program" || fail "$program holds the build's path $build_path"
done
gzip -t "$prefix/share/man/man1/zam.1.gz" 2>/dev/null || fail "no compressed man page zam.1"
"$here/check_desktop_files.sh" "$prefix" "$prefix" || fail "the desktop files are not right"
echo "install check: ok"
