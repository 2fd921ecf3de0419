#!/usr/bin/env python3
"""zam-run used as a user would: python3 cli_test.py ZAM_RUN EXAMPLES CASE."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time

ZAM_RUN, EXAMPLES = sys.argv[1], sys.argv[2]
ADDER = os.path.join(EXAMPLES, "somma_unaria.zam")
COUNTER = "001 0 001 0 R\n001 1 001 1 R\n001 - 002 - L\n002 1 002 0 L\n002 0 003 1 R\n" \
          "002 - 003 1 R\n003 0 003 0 R\n003 1 003 1 R\n003 - 002 - L\n"
WORK = tempfile.mkdtemp()


def zam_run(*args, stdin=None):
    env = dict(os.environ, NO_COLOR="1")
    return subprocess.run([ZAM_RUN, *args], input=stdin, capture_output=True, env=env,
                          timeout=60)


def write(name, data):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp1252"))
    return path


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def lines_of(result):
    return [json.loads(line) for line in result.stdout.decode().splitlines()]


def run_text_one_tape():
    r = zam_run("run", ADDER, "--tape", "11+1")
    out = r.stdout.decode()
    check(r.returncode == 0, r)
    for expected in ("transitions: 6", "state:       000 (the final state was reached)",
                     "tape:        111[-]", "cells:       -----------------111[-]" + "-" * 20):
        check(expected in out, f"{expected!r} in {out}")


def run_json_several_tapes():
    r = zam_run("run", ADDER, "--tape", "11+1", "--tape", "1+1", "--tape", "", "--format", "json")
    runs = lines_of(r)
    check(r.returncode == 0 and len(runs) == 3, r)
    check(runs[0] == {"input": "11+1", "transitions": 6, "state": "000", "end": "final",
                      "tape": "111", "head": 3, "view": "-" * 17 + "111" + "-" * 21}, runs[0])
    check(runs[1]["tape"] == "11" and runs[1]["transitions"] == 5, runs[1])
    # No input: state 001 on a blank has no entry, the run repeats empty steps.
    check(runs[2]["end"] == "limit" and runs[2]["transitions"] == 32767, runs[2])


def run_larger_limit():
    path = write("counter.zam", COUNTER)
    default = lines_of(zam_run("run", path, "--tape", "0", "--format", "json"))[0]
    larger = lines_of(zam_run("run", path, "--tape", "0", "--format", "json",
                              "--max-steps", "3000000"))[0]
    check(default["transitions"] == 32767 and default["end"] == "limit", default)
    check(larger["transitions"] == 3000000 and larger["tape"] != default["tape"], larger)
    big = zam_run("run", path, "--max-steps", "9223372036854775808")
    check(big.returncode == 2 and b"zam-run: " in big.stderr, big)


def run_program_from_standard_input():
    with open(ADDER, "rb") as f:
        r = zam_run("run", "-", "--tape", "11+1", "--format", "json", stdin=f.read())
    check(lines_of(r)[0]["tape"] == "111", r)


def run_preset_and_characters():
    # Default U: 000 to 028; a character outside Windows-1252 becomes "?".
    path = write("u.zam", "000 ? 028 é N\n")
    r = lines_of(zam_run("run", path, "--preset", "U", "--tape", "☃", "--format", "json"))[0]
    check(r["state"] == "028" and r["tape"] == "é" and r["input"] == "?", r)


def test_passing_cases():
    cases = write("pass.txt", "# adder\n11+1 | 111 | 6\n\n111+11 | 11111\n"
                  "@ blank=_\n1+1 | 11 | 5 | blank=-\n")
    junit = os.path.join(WORK, "pass.xml")
    r = zam_run("test", ADDER, cases, "--junit", junit)
    out = r.stdout.decode()
    check(r.returncode == 0 and out.splitlines()[-1] == "3 passed, 0 failed", out)
    check("PASS" in out and "FAIL" not in out, out)
    lint = subprocess.run(["xmllint", "--noout", junit], capture_output=True)
    check(lint.returncode == 0, lint)


def test_failing_cases():
    cases = write("fail.txt", "11+1 | 111 | 7\n1+1 | 111\n11+1 | 111\n\"\" | x\n")
    junit = os.path.join(WORK, "fail.xml")
    r = zam_run("test", ADDER, cases, "--junit", junit, "--jobs", "2")
    out = r.stdout.decode()
    check(r.returncode == 1 and out.splitlines()[-1] == "1 passed, 3 failed", out)
    check("7 (expected" not in out and "6 (expected 7)" in out, out)
    lint = subprocess.run(["xmllint", "--xpath", "count(//testcase/failure)", junit],
                          capture_output=True)
    check(lint.returncode == 0 and lint.stdout.strip() == b"3", lint)


def test_bad_cases_file():
    cases = write("bad.txt", "11+1 | 111 | six\n")
    r = zam_run("test", ADDER, cases)
    check(r.returncode == 2 and b"zam-run: cases file line 1, column 14:" in r.stderr, r)
    for cases, message in [(WORK, b"is a folder, not a cases file"),
                           (os.path.join(WORK, "missing.txt"), b"No such file")]:
        r = zam_run("test", ADDER, cases)
        check(r.returncode == 2 and r.stderr.startswith(b"zam-run: ") and message in r.stderr,
              (cases, r))


def trace_first_steps():
    r = zam_run("trace", ADDER, "--tape", "11+1")
    lines = r.stdout.decode().splitlines()
    check(r.returncode == 0 and len(lines) == 7, lines)
    check(lines[0].split()[:7] == ["1", "001", "1", "->", "1", "R", "001"], lines[0])
    check(lines[0].endswith("-" * 19 + "1[1]+1" + "-" * 18), lines[0])
    check(lines[-1].startswith("6 transitions, state 000"), lines[-1])


def trace_range():
    r = zam_run("trace", ADDER, "--tape", "11+1", "--steps", "3:4", "--format", "json")
    steps = lines_of(r)
    check([s["step"] for s in steps] == [3, 4], steps)
    check(steps[0] == {"step": 3, "state": "001", "read": "+", "write": "1", "move": "R",
                       "next": "002", "view": "-" * 17 + "1111" + "-" * 20}, steps[0])
    # A range far into a long run streams only its lines.
    path = write("counter.zam", COUNTER)
    r = zam_run("trace", path, "--tape", "0", "--max-steps", "5000000", "--steps",
                "4999999:", "--format", "json")
    check([s["step"] for s in lines_of(r)] == [4999999, 5000000], r)


def usage_errors():
    folder = WORK
    binary = write("binary.zam", b"001 1 000 1 N\n\x00\x01\x02")
    for args, message in [
        (["run", ADDER, "--bogus"], b"--bogus"),
        (["run", os.path.join(WORK, "missing.zam")], b"No such file"),
        (["run", folder], b"is a folder"),
        (["run", binary], b"NUL byte"),
        (["trace", ADDER, "--steps", "5"], b"FROM:TO"),
        (["run", ADDER, "--format", "xml"], b"--format"),
        (["frobnicate"], b"frobnicate"),
    ]:
        r = zam_run(*args)
        check(r.returncode == 2, (args, r))
        check(r.stderr.startswith(b"zam-run: ") and message in r.stderr, (args, r.stderr))
        check(r.stdout == b"", (args, r.stdout))


def help_and_version():
    r = zam_run("--version")
    check(r.returncode == 0 and r.stdout.startswith(b"zam-run "), r)
    r = zam_run("test", "--help")
    check(r.returncode == 0 and b"INPUT | EXPECTED" in r.stdout, r)


def interrupt_long_run():
    path = write("counter.zam", COUNTER)
    p = subprocess.Popen([ZAM_RUN, "run", path, "--tape", "0", "--max-steps",
                          "9223372036854775807", "--format", "json"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    time.sleep(0.5)
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=20)
    check(p.returncode == 130, (p.returncode, err))
    run = json.loads(out.decode().splitlines()[0])
    check(run["end"] == "interrupted" and run["transitions"] > 1000000, run)
    check(b"interrupted" in err, err)
    # A cases file cut short by Ctrl-C: its unfinished cases say so, not the
    # step limit.
    cases = write("long.txt", "0 | 1\n" * 4)
    p = subprocess.Popen([ZAM_RUN, "test", path, cases, "--jobs", "1", "--max-steps",
                          "9223372036854775807"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    time.sleep(0.5)
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=20)
    check(p.returncode == 130 and b"interrupted" in err, (p.returncode, err))
    check(b"(interrupted)" in out and b"step limit" not in out, out)


if __name__ == "__main__":
    globals()[sys.argv[3]]()
