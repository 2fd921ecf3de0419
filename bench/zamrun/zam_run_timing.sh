#!/usr/bin/env bash
# zam-run's process costs, measured by hyperfine in one run each:
#  - one small run (start to exit) against a C++ hello-world's start;
#  - `zam-run test` on 10000 unary-adder cases on 1 core and on all cores.
# Usage: bench/zamrun/zam_run_timing.sh [BUILD]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
zam_run=$build/src/zamrun/zam-run
adder=$root/resources/examples/somma_unaria.zam
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '#include <cstdio>\nint main() { std::puts("hello"); }\n' >"$work/hello.cpp"
g++ -O2 -o "$work/hello" "$work/hello.cpp"
python3 - "$work/cases.txt" <<'PY'
import random, sys
random.seed(1)
with open(sys.argv[1], "w") as f:
    for _ in range(10000):
        a, b = random.randint(1, 30), random.randint(1, 30)
        f.write("1" * a + "+" + "1" * b + " | " + "1" * (a + b) + "\n")
PY

hyperfine -N --warmup 20 --export-json "$work/start.json" \
  -n hello "$work/hello" \
  -n zam-run "$zam_run run $adder --tape 11+1"
hyperfine --warmup 2 --export-json "$work/cases.json" \
  -n one-core "$zam_run test $adder $work/cases.txt --jobs 1" \
  -n all-cores "$zam_run test $adder $work/cases.txt"
python3 - "$work/start.json" "$work/cases.json" <<'PY'
import json, sys
start = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
cases = {r["command"]: r["mean"] for r in json.load(open(sys.argv[2]))["results"]}
print(f"start to exit: zam-run {start['zam-run'] * 1e3:.2f} ms, hello {start['hello'] * 1e3:.2f} ms,"
      f" ratio {start['zam-run'] / start['hello']:.2f}")
for name, seconds in cases.items():
    print(f"10000 cases, {name}: {seconds:.3f} s, {10000 / seconds:.0f} cases/s")
PY
