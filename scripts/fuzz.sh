#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (ZAM_FUZZ_SECONDS each, 10 by default) from the seed corpus in fuzz/corpus.
# A longer hunt: ZAM_FUZZ_SECONDS=600 ./scripts/fuzz.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
zam_install_packages
root=$ZAM_ROOT
build=${ZAM_FUZZ_BUILD:-$root/build-fuzz}
seconds=${ZAM_FUZZ_SECONDS:-10}
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZAM_FUZZERS=ON -DZAM_WINDOW=OFF -DZAM_TESTS=OFF -DZAM_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel --target zam_fuzzers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
passed=0
failed=0
# fuzz_one NAME: one target's bounded run from its seeds; its log in $work.
fuzz_one() {
  local name=$1 seeds="$root/fuzz/corpus/${1#fuzz_}"
  mkdir -p "$work/$name"
  [ -d "$seeds" ] && cp "$seeds"/* "$work/$name/" 2>/dev/null || true
  "$build/fuzz/$name" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1
  echo $? >"$work/$name.status"
}
names=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && names+=("$(basename "$target")")
done
# The targets run side by side, as many at a time as there are cores.
jobs=$(nproc)
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$name" &
done
wait
for name in "${names[@]}"; do
  if [ "$(cat "$work/$name.status")" = 0 ]; then
    echo "fuzz: $name ok ($(grep -o 'Done [0-9]* runs' "$work/$name.log"))"
    passed=$((passed + 1))
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$work/$name.log"; status=1
    failed=$((failed + 1))
    cp "$work/$name"-crash-* "$work/$name"-timeout-* "$root/" 2>/dev/null || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
