#!/usr/bin/env bash
# Takes the picture shown in software centres: the unary adder example opened
# from the command line, its tape input captured, loaded and run, in a private
# X server; the window alone is kept. QT_SCALE_FACTOR=SCALE shows it at that
# display scale.
# Usage: take_screenshot.sh ZAM_BINARY OUT.png [SCALE]
set -euo pipefail
zam=$(realpath "$1") out=$2 scale=${3:-1}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'kill "${zam_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/private_x_server.sh"
start_private_x_server "$work" 2000x1200x24

QT_SCALE_FACTOR=$scale "$zam" "$root/resources/examples/somma_unaria.zam" &
zam_pid=$!
sleep 1.5
wid=$(xdotool search --name "File del programma" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu=$((HEIGHT - 413 * scale))
# A click at a point of the client area, in its pixels at 100 %.
click() { xdotool mousemove $((X + $1 * scale)) $((Y + menu + $2 * scale)) click 1; sleep 0.3; }
click 60 283 # the tape input 11+1, the tenth line of the editor
xdotool key End Return
sleep 0.3
click 340 160 # Load Prog
click 340 376 # Load Type
click 340 232 # Start Prog
sleep 1
import -window root "$work/root.png"
convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out"
