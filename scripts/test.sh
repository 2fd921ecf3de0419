#!/usr/bin/env bash
# Sets up, builds the program and the web page with warnings as errors and
# runs every test headlessly;
# exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
zam_install_packages
zam_build -DZAM_WERROR=ON
zam_build_web
zam_install_web_test_packages
export QT_QPA_PLATFORM=offscreen
cd "$ZAM_BUILD"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
