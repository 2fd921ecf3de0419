#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Zam, then
# configures and builds it in release mode. Sourced by run.sh and test.sh.
set -euo pipefail

ZAM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZAM_BUILD=${ZAM_BUILD:-$ZAM_ROOT/build}

zam_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-urw-base35
  xvfb xauth xdotool imagemagick poppler-utils desktop-file-utils
  dbus at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0
  clang libclang-rt-14-dev
  clang-format-14  # the layout check of scripts/check-format.sh
  dpkg-dev # cpack -G DEB: dpkg-shlibdeps finds the package's dependencies
  file # cpack -G DEB: tells the binaries to hand to dpkg-shlibdeps
  lintian # the package test
  appstream # appstreamcli validates the metainfo
  shared-mime-info # update-mime-database checks the MIME type
  libcli11-dev # zam-run's command line
  libxml2-utils # xmllint checks zam-run's JUnit reports
  libcups2-dev # whether a print queue took the job
  cups-daemon cups-client # the print queue test's own print server and lpadmin
  locales # the it_IT sources for the tests' decimal-comma locale
  libgraphviz-dev # zam-run dot renders the state graph through cgraph and gvc
  graphviz # the layout and render plugins that libgvc loads
  qt6-base-private-dev # the run accessibility test turns assistive technology on offscreen
  hyperfine # bench/zamrun/zam_run_timing.sh times zam-run's processes
  emscripten # the web page's module (scripts/web.sh)
  python3-fonttools python3-brotli # the web page's fonts, made from Debian's
  chromium # the web page's tests (tests/web/)
)

zam_install_packages() {
  local missing=()
  for p in "${zam_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  zam_apt_get_waiting $sudo update -qq
  DEBIAN_FRONTEND=noninteractive zam_apt_get_waiting $sudo install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get [SUDO] ARGS..., waiting for the package manager's lock while
# another apt or dpkg holds it (a fresh machine's automatic upgrades do at
# boot) instead of failing at once: dpkg's lock through apt's own timeout,
# the package lists' lock by trying again. Gives up after
# ZAM_APT_LOCK_WAIT seconds (15 minutes).
zam_apt_get_waiting() {
  local sudo=()
  [ "$1" = sudo ] && { sudo=(sudo); shift; }
  local wait=${ZAM_APT_LOCK_WAIT:-900} pause=${ZAM_APT_LOCK_PAUSE:-5} waited=0 log
  log=$(mktemp)
  while :; do
    if "${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$wait" "$@" 2>"$log"; then
      cat "$log" >&2
      rm -f "$log"
      return 0
    fi
    cat "$log" >&2
    if ! grep -q "Could not get lock\|Unable to lock\|Unable to acquire" "$log" || [ "$waited" -ge "$wait" ]; then
      rm -f "$log"
      return 1
    fi
    echo "Waiting for the package manager's lock..." >&2
    sleep "$pause"
    waited=$((waited + pause))
  done
}

# The web page into build-web/site: the Qt-free core built by Debian's
# emscripten. Its JavaScript tools find their modules in Debian's folder
# when the machine's node is not Debian's own.
ZAM_WEB_BUILD=${ZAM_WEB_BUILD:-$ZAM_ROOT/build-web}
zam_build_web() {
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  if [ ! -f "$ZAM_WEB_BUILD/build.ninja" ]; then
    emcmake cmake -S "$ZAM_ROOT" -B "$ZAM_WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZAM_WERROR=ON >/dev/null
  fi
  cmake --build "$ZAM_WEB_BUILD"
}

# The web tests' npm packages, as tests/web/package-lock.json pins them.
zam_install_web_test_packages() {
  local folder=$ZAM_ROOT/tests/web
  if ! command -v npm >/dev/null; then
    # Debian's npm, unless the machine's node brings its own.
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive zam_apt_get_waiting $sudo install -y -qq --no-install-recommends npm
  fi
  if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
    [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error
  fi
}

zam_build() {
  cmake -S "$ZAM_ROOT" -B "$ZAM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$ZAM_BUILD" --parallel
}
