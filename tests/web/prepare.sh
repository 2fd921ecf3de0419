#!/usr/bin/env bash
# The web tests' fixture: the site built (build-web/site) and the npm
# packages the tests drive the browser with installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup.sh"
"$ZAM_ROOT/scripts/build-web.sh" >/dev/null
zam_install_web_test_packages
