#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own and runs them; any report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
zam_install_packages
build=${ZAM_SANITIZE_BUILD:-$ZAM_ROOT/build-sanitize}
# -O1 with line tables: the reports name file and line, at half the compile
# time of an optimised build with full debug information.
cmake -S "$ZAM_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DZAM_SANITIZE=address,undefined -DZAM_BENCHMARKS=OFF -DZAM_WERROR=ON >/dev/null
cmake --build "$build" --parallel
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the platform's own libraries (fontconfig, the GL stack) are
# theirs, not ours.
export LSAN_OPTIONS=suppressions=$ZAM_ROOT/scripts/lsan.supp:print_suppressions=0
cd "$build"
# The end-to-end test runs the program over a real X connection, where the
# platform's keyboard library reads past its own buffers; the tests of threads
# that cannot be started, of memory running out and of the tape cell limit
# limit the address space, where AddressSanitizer cannot reserve its shadow
# memory. They run
# unsanitized in the plain test run. So do the checks of the installed
# programs and of the package, which are of the release build the package is
# made from (Debian's flags, no build paths), not of this one.
ctest --output-on-failure --timeout 600 -j "$(nproc)" -LE 'e2e|install|package' -E '^cli_(test_runs_on_the_threads_it_can_start|memory_running_out_exits_3|the_tape_cell_limit_stops_a_growing_run)$'
