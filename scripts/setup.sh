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
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

zam_build() {
  cmake -S "$ZAM_ROOT" -B "$ZAM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$ZAM_BUILD" --parallel
}
