#!/usr/bin/env bash
# Runs e2e_test.py against the real program in a private X server and D-Bus
# session with the accessibility bus. Usage: run_e2e.sh ZAM_BINARY
set -euo pipefail
zam=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$here/../../scripts/private_x_server.sh"
start_private_x_server "$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  # The window looks for the accessibility bus as it starts: wait until the
  # bus answers (as long as two minutes on a loaded machine).
  for _ in $(seq 1200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  /usr/bin/python3 "$0" "$1" "$2"
' "$here/e2e_test.py" "$zam" "$work" 2> >(grep -v "Failed to set fd limit" >&2) || {
  status=$?
  [ -f "$work/e2e-failure.png" ] && cp "$work/e2e-failure.png" "${ZAM_E2E_ARTIFACTS:-/tmp}/" && echo "screenshot kept in ${ZAM_E2E_ARTIFACTS:-/tmp}/e2e-failure.png"
  exit $status
}
