#!/usr/bin/env bash
# zam-run's process costs, measured by hyperfine in one run each:
#  - one small run (start to exit) against a C++ hello-world's start;
#  - `zam-run test` on 10000 unary-adder cases on 1 core and on all cores;
#  - the five-state busy beaver to its end (47,176,870 transitions) on the
#    tape without ends, against the same count of transitions on the
#    window's tape.
# hyperfine is a Debian package; scripts/setup.sh installs it.
# Usage: bench/zamrun/zam_run_timing.sh [BUILD]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
zam_run=$build/src/zamrun/zam-run
adder=$root/resources/examples/somma_unaria.zam
command -v hyperfine >/dev/null ||
  { echo "zam_run_timing.sh: hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }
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

printf '%s\n' "001 0 002 1 R" "001 1 003 1 L" "002 0 003 1 R" "002 1 002 1 R" "003 0 004 1 R" \
  "003 1 005 0 L" "004 0 001 1 L" "004 1 004 1 L" "005 0 000 1 R" "005 1 001 0 L" >"$work/bb5.zam"

hyperfine -N --warmup 20 --export-json "$work/start.json" \
  -n hello "$work/hello" \
  -n zam-run "$zam_run run $adder --tape 11+1"
hyperfine --warmup 2 --export-json "$work/cases.json" \
  -n one-core "$zam_run test $adder $work/cases.txt --jobs 1" \
  -n all-cores "$zam_run test $adder $work/cases.txt"
hyperfine -N --warmup 1 --export-json "$work/beaver.json" \
  -n unbounded "$zam_run run $work/bb5.zam --blank 0 --max-steps 47176870 --tape-cells unbounded" \
  -n window "$zam_run run $work/bb5.zam --blank 0 --max-steps 47176870"
python3 - "$work/start.json" "$work/cases.json" "$work/beaver.json" <<'PY'
import json, sys
start, cases, beaver = ({r["command"]: r["mean"] for r in json.load(open(path))["results"]}
                        for path in sys.argv[1:4])
print(f"start to exit: zam-run {start['zam-run'] * 1e3:.2f} ms, hello {start['hello'] * 1e3:.2f} ms,"
      f" ratio {start['zam-run'] / start['hello']:.2f}")
for name, seconds in cases.items():
    print(f"10000 cases, {name}: {seconds:.3f} s, {10000 / seconds:.0f} cases/s")
print(f"busy beaver 5, 47176870 transitions: unbounded {beaver['unbounded']:.3f} s,"
      f" window's tape {beaver['window']:.3f} s, speed ratio"
      f" {beaver['window'] / beaver['unbounded']:.2f}")
PY
