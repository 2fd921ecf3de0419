#!/usr/bin/env bash
# Runs e2e_test.py against the real program in a private X server and D-Bus
# session with the accessibility bus. Usage: run_e2e.sh ZAM_BINARY
set -euo pipefail
zam=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$here/../../scripts/private_x_server.sh"
# The display takes connections once Xvfb has written its number. Servers
# of other sessions come and go beside ours in /tmp/.X11-unix; a server we
# cannot reach is replaced by a new one, on a number it picks again.
for attempt in 1 2 3; do
  start_private_x_server "$work"
  xdotool getdisplaygeometry >/dev/null && break
  echo "no connection to the private X server $DISPLAY (attempt $attempt); its log:" >&2
  cat "$work/xvfb.log" >&2
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  [ "$attempt" -lt 3 ] || exit 1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

dbus-run-session -- bash -c '
  # The window looks for the accessibility bus as it starts. Asking for the
  # bus address starts its launcher and answers once the bus is up (allowed
  # two minutes on a loaded machine).
  dbus-send --session --print-reply --reply-timeout=120000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
  /usr/bin/python3 "$0" "$1" "$2"
' "$here/e2e_test.py" "$zam" "$work" 2> >(grep -v "Failed to set fd limit" >&2) || {
  status=$?
  echo "the private X server's log:" >&2
  cat "$work/xvfb.log" >&2
  [ -f "$work/e2e-failure.png" ] && cp "$work/e2e-failure.png" "${ZAM_E2E_ARTIFACTS:-/tmp}/" && echo "screenshot kept in ${ZAM_E2E_ARTIFACTS:-/tmp}/e2e-failure.png"
  exit $status
}
