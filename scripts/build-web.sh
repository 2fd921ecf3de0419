#!/usr/bin/env bash
# Builds the web page into build-web/site (or $ZAM_WEB_BUILD/site), without
# installing anything: what scripts/web.sh, the web tests and the package
# build run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
zam_build_web
