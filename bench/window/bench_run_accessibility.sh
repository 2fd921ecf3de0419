#!/usr/bin/env bash
# The full run against its floor in an X session, three ways: plain; with the
# accessibility bus on and the window registered on it; and with a client
# reading the window's name and text changes as a screen reader does. Not run
# by the tests. Usage: bench_run_accessibility.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
bench="$build/bench/window/zam_bench_window_run"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$here/../../scripts/private_x_server.sh"
start_private_x_server "$work"
filter='--benchmark_filter=FullRunInTheWindow|RunFloor'

echo "== X session, no accessibility"
QT_ACCESSIBILITY=0 "$bench" "$filter"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  sleep 0.5
  echo "== accessibility bus on, no client"
  "$0" "$1"
  echo "== accessibility bus on, a screen reader client reading name and text changes"
  coproc client { exec /usr/bin/python3 -u "$2"; }
  client_pid=$client_PID
  exec 4<&"${client[0]}"
  read -r ready <&4
  [ "$ready" = ready ] || { echo "the client did not start" >&2; exit 1; }
  "$0" "$1"
  kill -TERM "$client_pid"
  cat <&4 || true
  wait "$client_pid" || true
' "$bench" "$filter" "$here/screen_reader_client.py" 2> >(grep -v "Failed to set fd limit" >&2)
