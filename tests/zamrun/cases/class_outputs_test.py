#!/usr/bin/env python3
"""What zam-run test writes for a class, whole, against the files of
class_outputs/: python3 class_outputs_test.py ZAM_RUN EXAMPLES CASE.

ZAM_UPDATE_EXPECTED=1 in the environment writes those files anew from what
zam-run gives, for a change of the outputs made on purpose; read the diff.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ZAM_RUN, EXAMPLES = sys.argv[1], sys.argv[2]
EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "class_outputs")
WORK = tempfile.mkdtemp()

# The cases every program of the class runs: exact counts, a final state of
# the case's own right after one that takes the default, a case that must
# not halt, a byte that is not UTF-8, a case wrong in two ways.
CASES = (b"# the unary adder\n"
         b"11+1 | 111 | 6\n"
         b"1+1 | 11\n"
         b"11+1 | 1111 | 3 | qend=002\n"
         b"11+1 | * | >10\n"
         b"\xe8 | ?\n"
         b"11+1 | 1111 | 7\n")


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def zam_run(*args):
    env = dict(os.environ, NO_COLOR="1", COLUMNS="100")
    return subprocess.run([ZAM_RUN, *args], capture_output=True, env=env, timeout=60, cwd=WORK)


def write(path, data):
    path = os.path.join(WORK, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(os.path.join(WORK, path), "rb") as f:
        return f.read()


def the_class():
    """The programs, named from the work folder: a right adder, one that lost
    its last line, one that cannot be read, one that marks its first cell
    and walks off for ever, losing it, the right adder again under the same name in another folder,
    and one in capitals."""
    adder = open(os.path.join(EXAMPLES, "somma_unaria.zam"), "rb").read()
    write("class/anna.zam", adder)
    write("class/bruno.zam", adder.replace(b"003 1 000 - N", b""))
    write("class/dan.zam", b"001 1 002 x R\r\n002 1 002 1 R\r\n002 + 002 + R\r\n002 - 002 - R\r\n")
    write("class/bis/anna.zam", adder)
    write("class/ADD.ZAM", adder)
    write("cases.txt", CASES)
    return ["class/anna.zam", "class/bruno.zam", "class/carla.zam", "class/dan.zam",
            "class/bis/anna.zam", "class/ADD.ZAM"]


def outputs():
    """Each output of one class graded, by the name of its expected file."""
    programs = the_class()
    got = {}
    table = zam_run("test", "--cases", "cases.txt", *programs, "--junit", "class.xml",
                    "--report-dir", "reports")
    got["table.txt"] = table.stdout + b"status %d\n" % table.returncode + table.stderr
    # A case's time in seconds changes from run to run.
    got["class.xml"] = re.sub(rb'time="[0-9.e+-]+"', b'time="T"', read("class.xml"))
    for name in sorted(os.listdir(os.path.join(WORK, "reports"))):
        got["reports/" + name] = read(os.path.join("reports", name))
    for form in ("csv", "json"):
        r = zam_run("test", "--cases", "cases.txt", *programs, "--format", form)
        got["class." + form] = r.stdout + b"status %d\n" % r.returncode
    one = zam_run("test", "class/anna.zam", "cases.txt")
    got["anna.txt"] = one.stdout + b"status %d\n" % one.returncode
    return got


def whole_outputs():
    got = outputs()
    if os.environ.get("ZAM_UPDATE_EXPECTED") == "1":
        shutil.rmtree(EXPECTED, ignore_errors=True)
        for name, data in got.items():
            path = os.path.join(EXPECTED, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        return
    expected = {}
    for folder, _, files in os.walk(EXPECTED):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                expected[os.path.relpath(path, EXPECTED)] = f.read()
    check(sorted(got) == sorted(expected), (sorted(got), sorted(expected)))
    for name in sorted(got):
        check(got[name] == expected[name],
              f"{name} differs:\n--- expected\n{expected[name].decode(errors='replace')}"
              f"\n--- got\n{got[name].decode(errors='replace')}")


def missing_single_program_is_an_error():
    write("cases.txt", CASES)
    r = zam_run("test", "class/missing.zam", "cases.txt")
    check(r.returncode == 2 and r.stdout == b"" and r.stderr.startswith(b"zam-run: "), r)


def reports_never_replace_the_cases_file():
    the_class()
    os.makedirs(os.path.join(WORK, "out"), exist_ok=True)
    shutil.copy(os.path.join(WORK, "cases.txt"), os.path.join(WORK, "out", "anna.txt"))
    r = zam_run("test", "--cases", "out/anna.txt", "class/anna.zam", "--report-dir", "out")
    check(r.returncode == 2 and b"input files" in r.stderr, r)
    check(read("out/anna.txt") == CASES, read("out/anna.txt"))


globals()[sys.argv[3]]()
