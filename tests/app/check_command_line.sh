#!/usr/bin/env bash
# Runs the window program with one command line and no display at all: the
# help and the version go to standard output with status 0, an unknown option
# gives the usage on standard error with status 2. Had the program tried to
# open its window, Qt would have ended it with another status.
# Usage: check_command_line.sh ZAM help|version|bogus
set -uo pipefail
zam=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "command line check: $*"; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$zam" "$@" >"$out" 2>"$err"
}

case $2 in
help)
  run --help; status=$?
  [ $status -eq 0 ] || fail "--help ended with status $status"
  grep -q '^Uso: zam \[-h\] \[-v\] \[FILE\]$' "$out" || fail "--help shows no usage line"
  grep -q -- '--version' "$out" || fail "--help does not name --version"
  [ ! -s "$err" ] || fail "--help wrote to standard error"
  ;;
version)
  run --version; status=$?
  [ $status -eq 0 ] || fail "--version ended with status $status"
  [ "$(head -n1 "$out")" = "zam $3" ] || fail "--version does not begin with 'zam $3'"
  grep -q '^Licenza GPLv3+: GNU GPL versione 3 o successiva' "$out" || fail "--version names no licence"
  ;;
bogus)
  run --bogus; status=$?
  [ $status -eq 2 ] || fail "--bogus ended with status $status, not 2"
  grep -q -- '--bogus' "$err" || fail "the error does not name the option"
  grep -q '^Uso: zam' "$err" || fail "no usage on standard error"
  [ "$(wc -l <"$err")" -le 4 ] || fail "the usage text is not short"
  [ ! -s "$out" ] || fail "--bogus wrote to standard output"
  ;;
*) echo "unknown check $2"; exit 1 ;;
esac
echo "command line check $2: ok"
