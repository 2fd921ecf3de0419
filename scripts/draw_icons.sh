#!/usr/bin/env bash
# Draws the desktop icons (48, 64, 128 and 256 px) from the picture of the
# window's 32 px icon: the same shapes on a 32-unit grid, each edge put on a
# whole pixel of the size drawn, so that every size is sharp instead of a
# blurred enlargement. The 16 and 32 px pictures are the window's own and are
# not drawn here. Needs ImageMagick; writes resources/icons/zam-SIZE.png.
# Usage: draw_icons.sh [SIZE...]
set -euo pipefail
icons=$(cd "$(dirname "${BASH_SOURCE[0]}")/../resources/icons" && pwd)
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(48 64 128 256)

# A coordinate of the 32-unit grid at size $1, rounded to a whole pixel.
edge() { echo $((($2 * $1 * 2 + 32) / 64)); }

# box SIZE X0 Y0 X1 Y1: the pixels covering the units X0..X1, Y0..Y1.
box() {
  local x0 y0 x1 y1
  x0=$(edge "$1" "$2") y0=$(edge "$1" "$3") x1=$(edge "$1" "$4") y1=$(edge "$1" "$5")
  echo "rectangle $x0,$y0 $((x1 - 1)),$((y1 - 1))"
}

# The head's arrow, the one slanted shape, smoothed; its corners where they
# are on the 32-unit grid (pixel centres lie half a pixel in).
arrow() {
  awk -v k="$(awk -v s="$1" 'BEGIN { print s / 32 }')" 'BEGIN {
    printf "polygon %.3f,%.3f %.3f,%.3f %.3f,%.3f",
      15*k - 0.5, 2*k - 0.5, 23*k - 0.5, 2*k - 0.5, 19*k - 0.5, 8*k - 0.5 }'
}

draw() {
  local s=$1
  convert -size "${s}x${s}" xc:'#000080' +antialias \
    -fill '#FF00FF' -draw "$(box "$s" 1 10 32 22)" \
    -fill '#C000C0' -draw "$(box "$s" 9 10 15 22)" -draw "$(box "$s" 23 10 29 22)" \
    -fill '#FF0000' -draw "$(box "$s" 15 8 23 24)" \
    -fill '#00FF00' -draw "$(box "$s" 17 12 21 14)" -draw "$(box "$s" 18 14 20 21)" \
    -fill '#00FFFF' -draw "$(box "$s" 2 26 30 29)" \
    -antialias -fill '#FFFF00' -draw "$(arrow "$s")" \
    -strip "PNG32:$icons/zam-$s.png"
  echo "$icons/zam-$s.png"
}

for size in "${sizes[@]}"; do draw "$size"; done
