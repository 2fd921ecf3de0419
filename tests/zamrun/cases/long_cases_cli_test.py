#!/usr/bin/env python3
"""zam-run test on cases files longer than a block, and than 64 MiB:
python3 long_cases_cli_test.py ZAM_RUN EXAMPLES CASE."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

ZAM_RUN, EXAMPLES = sys.argv[1], sys.argv[2]
ADDER = os.path.join(EXAMPLES, "somma_unaria.zam")
WORK = tempfile.mkdtemp()

# More cases than one block holds (8192).
MANY = 20000


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def zam_run(*args, **kwargs):
    return subprocess.run([ZAM_RUN, *args], capture_output=True, timeout=60, cwd=WORK, **kwargs)


def write(name, data):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def many_cases():
    return b"".join(b"1" * (i % 30 + 1) + b"+1 | " + b"1" * (i % 30 + 2) + b"\n"
                    for i in range(MANY))


def a_cases_file_over_64_mib_is_read():
    # Long comments make the file long and its cases few, so that the test
    # stays fast: a case before them and one after.
    comment = b"#" + b" " * (1 << 20) + b"\n"
    cases = write("long.txt", b"11+1 | 111\n" + comment * 65 + b"1+1 | 11\n")
    check(os.path.getsize(cases) > 64 << 20, "the file is not over 64 MiB")
    r = zam_run("test", ADDER, cases, "--format", "json")
    check(r.returncode == 0, r.stderr)
    lines = [json.loads(line) for line in r.stdout.decode().splitlines()]
    check([line.get("case") for line in lines[:-1]] == [1, 67], lines)
    check((lines[-1]["passed"], lines[-1]["failed"]) == (2, 0), lines[-1])


def an_error_late_in_a_long_file_writes_nothing():
    cases = write("late.txt", many_cases() + b"1 | 1 | x\n")
    junit = os.path.join(WORK, "late.xml")
    reports = os.path.join(WORK, "late-reports")
    # The table and CSV run the first program while the file is checked,
    # JSON after it.
    for form, format in [(form, format) for form in ([ADDER, cases], ["--cases", cases, ADDER, ADDER])
                         for format in ("json", "text", "csv")]:
        r = zam_run("test", *form, "--format", format, "--junit", junit, "--report-dir", reports)
        check(r.returncode == 2, r)
        check(r.stdout == b"", r.stdout[:200])
        check(r.stderr == b"zam-run: cases file line 20001, column 9: the transitions field is "
                          b"not a whole number: \"x\"\n", r.stderr)
        check(not os.path.exists(junit) and not os.path.exists(reports), "an output was written")


def a_piped_cases_file_reads_as_the_file():
    cases = write("many.txt", many_cases() + b"1+1 | 1\n")
    from_file = zam_run("test", "--cases", cases, ADDER, ADDER, "--format", "json")
    check(from_file.returncode == 1 and from_file.stdout.count(b"\n") == 2 * (MANY + 2),
          from_file.stderr)
    with open(cases, "rb") as standard_input:
        piped = subprocess.run(["cat"], stdin=standard_input, stdout=subprocess.PIPE)
    r = zam_run("test", "--cases", "-", ADDER, ADDER, "--format", "json", input=piped.stdout)
    check(r.returncode == 1, r.stderr)
    check(r.stdout == from_file.stdout, "the outputs differ")


try:
    globals()[sys.argv[3]]()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
