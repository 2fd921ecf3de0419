#!/usr/bin/env bash
# Sets up, builds and opens the simulator.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
zam_install_packages
zam_build
# Help reads help.zam from the current folder: start where it is.
cd "$ZAM_BUILD/share"
exec "$ZAM_BUILD/src/app/zam"
