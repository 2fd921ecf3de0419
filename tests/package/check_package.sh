#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder,
# unpacks it there and checks what it holds: both programs (zam-run when the
# build has it), the data folder, compressed man pages, the copyright file
# and change log, the desktop integration, files only under /usr, the version
# of the CMake project, dependencies found by dpkg-shlibdeps, the fonts it
# recommends, a machine-readable copyright file under the GPL-3+, every file
# dated by the release (RELEASE_EPOCH) when the builder gives no date; then
# that the unpacked program runs; no placeholder (.example) address; the
# metainfo's count of examples; programs linked with -z now, stripped of
# their .comment sections; and that lintian finds no errors and no hardening
# or unneeded-section tags.
# The printing module beside the programs is checked as they are, and the
# window program must not load the printing libraries at start.
# Usage: check_package.sh BUILD_FOLDER VERSION WITH_ZAM_RUN(0|1) RELEASE_EPOCH MODULES_FROM_BINARY
set -euo pipefail
build=$1 version=$2 with_zam_run=$3 release_epoch=$4 modules_from_binary=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package check: $*"; exit 1; }

env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/zam_*.deb)
[ "$(basename "$deb")" = "zam_${version}-1_amd64.deb" ] || [ "$(basename "$deb")" = "zam_${version}-1_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zam ] || fail "the package is not named zam"
[ "$(field Version)" = "${version}-1" ] || fail "version $(field Version), not ${version}-1"
depends=$(field Depends)
for library in libqt6widgets6 libqt6printsupport6 libstdc++6 libc6; do
  [[ $depends == *"$library ("* ]] || fail "no versioned dependency on $library: $depends"
done

recommends=$(field Recommends)
for font in fonts-urw-base35 fonts-liberation; do
  [[ $recommends == *"$font"* ]] || fail "does not recommend $font: $recommends"
done
dates=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
[ "$dates" = "$(date -u -d "@$release_epoch" '+%Y-%m-%d %H:%M:%S')" ] ||
  fail "the files are not dated by the release: $dates"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
[ "$(ls "$root")" = usr ] || fail "files outside /usr: $(ls "$root")"
usr="$root/usr"
programs=(zam)
[ "$with_zam_run" = 1 ] && programs+=(zam-run)
for program in "${programs[@]}"; do
  [ -x "$usr/bin/$program" ] || fail "no $program in /usr/bin"
  gzip -t "$usr/share/man/man1/$program.1.gz" 2>/dev/null || fail "no compressed man page $program.1"
done
[ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$usr/bin/zam" --version | head -n1)" = "zam $version" ] ||
  fail "the packaged zam does not run"
[ -s "$usr/share/zam/help.zam" ] || fail "no help.zam in /usr/share/zam"
module="bin/$modules_from_binary/zam-printing.so"
[ -f "$usr/$module" ] || fail "no printing module at /usr/$module"
! readelf -d "$usr/bin/zam" | grep -E 'NEEDED.*(libQt6PrintSupport|libcups)' ||
  fail "the packaged zam loads the printing libraries at start"
ls "$usr"/share/zam/examples/*.zam >/dev/null 2>&1 || fail "no examples"
for page in index.html zam.js page.js zam.css fonts.css fonts/liberation-copyright.txt; do
  [ -s "$usr/share/zam/web/$page" ] || fail "no $page of the web page in /usr/share/zam/web"
done
copyright="$usr/share/doc/zam/copyright"
[ -s "$copyright" ] || fail "no copyright file"
head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not machine-readable"
grep -qx "License: GPL-3+" "$copyright" || fail "the copyright file does not give the GPL-3+"
zcat "$usr/share/doc/zam/changelog.Debian.gz" | head -1 | grep -q "^zam (${version}-1) " ||
  fail "no change log for ${version}-1"
"$here/../install/check_desktop_files.sh" "$usr" /usr || fail "the desktop files are not right"

! { dpkg-deb -f "$deb"; cat "$copyright"; zcat "$usr/share/doc/zam/changelog.Debian.gz"; } |
  grep -n '\.example\b' || fail "a placeholder address in the control fields, copyright or change log"
examples=$(find "$usr/share/zam/examples" -name '*.zam' | wc -l)
words=(none one two three four five six seven eight nine ten eleven twelve)
grep -q "${words[$examples]} example programs" "$usr"/share/metainfo/*.metainfo.xml ||
  fail "the metainfo does not count the $examples example programs"
for program in "${programs[@]/#/bin/}" "$module"; do
  readelf -d "$usr/$program" | grep -q 'FLAGS.*\bNOW\b' || fail "$program is not linked with -z now"
  ! readelf -S "$usr/$program" | grep -q '\.comment' || fail "$program keeps its .comment section"
done

# The module is no library of the system's: no ldconfig call in the
# package's scripts.
! dpkg-deb -I "$deb" | grep -Eq '[[:space:]](postinst|postrm)([[:space:]]|$)' || fail "the package has maintainer scripts"

if command -v lintian >/dev/null; then
  lintian --display-info --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log"; fail "lintian found errors"; }
  grep -E '^[WE]:' "$scratch/lintian.log" || true
  ! grep -E '^[EWI]: .*(hardening-|binary-has-unneeded-section)' "$scratch/lintian.log" ||
    fail "lintian finds the programs built without Debian's hardening or not stripped as Debian strips"
fi
echo "package check: ok ($(stat -c %s "$deb") bytes)"
