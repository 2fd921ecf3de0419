#!/usr/bin/env bash
# Builds the web page into build-web/site and serves it on 127.0.0.1, on a
# free port or the one --port N gives, printing its address; with --build,
# only builds it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

port=0
build_only=false
while [ $# -gt 0 ]; do
  case $1 in
    --build) build_only=true ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2
      shift
      ;;
    --port=*) port=${1#--port=} ;;
    -h | --help)
      echo "Usage: scripts/web.sh [--build] [--port N]"
      exit 0
      ;;
    *)
      echo "web.sh: unknown argument $1 (see --help)" >&2
      exit 2
      ;;
  esac
  shift
done
case $port in
  '' | *[!0-9]*) echo "web.sh: --port takes a number, not $port" >&2; exit 2 ;;
esac

zam_install_packages
"$ZAM_ROOT/scripts/build-web.sh"
site=$ZAM_WEB_BUILD/site
echo "Site: $site"
$build_only && exit 0
# A static server of Python's; port 0 lets the system choose a free one,
# and the server prints the address it got.
exec python3 -u "$ZAM_ROOT/scripts/serve_site.py" "$site" "$port"
