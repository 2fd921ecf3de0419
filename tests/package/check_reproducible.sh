#!/usr/bin/env bash
# Builds the Debian package twice, from two copies of the sources in two
# folders of different depths whose files carry different times, each
# configured and built in a build folder of its own, and checks that the two
# packages are the same byte for byte. When they are not, names the files
# that differ.
# Usage: check_reproducible.sh SOURCE_FOLDER
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "reproducible check: $*"; exit 1; }

# The sources as they stand, tracked or not, without build folders.
files() {
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files --cached --others --exclude-standard
  else
    (cd "$source" && find . -path './build*' -prune -o -path ./.git -prune -o -type f -print)
  fi
}

build_package() { # FOLDER FILE_TIME
  local folder=$1 time=$2
  mkdir -p "$folder/src"
  (cd "$source" && files | while IFS= read -r f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
    (cd "$source" && xargs -0 cp --parents -t "$folder/src")
  find "$folder/src" -exec touch -h -d "@$time" {} +
  cmake -S "$folder/src" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZAM_TESTS=OFF -DZAM_BENCHMARKS=OFF >"$folder/configure.log" 2>&1 ||
    { cat "$folder/configure.log"; fail "configuring in $folder failed"; }
  cmake --build "$folder/build" >"$folder/build.log" 2>&1 ||
    { tail -n 50 "$folder/build.log"; fail "building in $folder failed"; }
  (cd "$folder/build" && env -u SOURCE_DATE_EPOCH cpack -G DEB >"$folder/cpack.log" 2>&1) ||
    { cat "$folder/cpack.log"; fail "cpack in $folder failed"; }
}

first="$scratch/a"
second="$scratch/deeper/folder/b"
build_package "$first" 1000000000
build_package "$second" 1700000000
one=$(ls "$first"/build/zam_*.deb)
two=$(ls "$second"/build/zam_*.deb)
if ! cmp -s "$one" "$two"; then
  for deb in "$one" "$two"; do
    mkdir -p "$deb.x" && dpkg-deb -R "$deb" "$deb.x"
  done
  diff -rq "$one.x" "$two.x" || true
  fail "two builds in two folders give different packages"
fi
echo "reproducible check: ok, $(basename "$one") the same from both builds"
