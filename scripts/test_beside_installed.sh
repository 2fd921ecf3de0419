#!/usr/bin/env bash
# Runs the tests of the window, its files and its command line once more
# with a copy of Zam installed where the desktop looks for its data (as the
# package puts it in /usr/share, and as a user's ~/.local/share may hold
# one): the tests find the data of their own, never the installed copy.
# Needs the build of ./scripts/test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
installed=$(mktemp -d)
trap 'rm -rf "$installed"' EXIT
cmake --install "$ZAM_BUILD" --prefix "$installed" >/dev/null
export XDG_DATA_DIRS="$installed/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
export XDG_DATA_HOME="$installed/share"
export QT_QPA_PLATFORM=offscreen
cd "$ZAM_BUILD"
ctest --output-on-failure --timeout 300 -j "$(nproc)" -L '^(window|files|app)$'
