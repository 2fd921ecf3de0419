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
# not halt, a byte that is not UTF-8, a case wrong in two ways with a name,
# a hint and a weight.
CASES = (b"# the unary adder\n"
         b"11+1 | 111 | 6\n"
         b"1+1 | 11\n"
         b"11+1 | 1111 | 3 | qend=002\n"
         b"11+1 | * | >10\n"
         b"\xe8 | ?\n"
         b"11+1 | 1111 | 7 | name=\"due pi\xc3\xb9 uno\" hint=\"conta i passi\" weight=3\n")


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
    for folder, _, files in os.walk(os.path.join(WORK, "reports")):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), WORK)
            got[path] = read(path)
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


def a_downloaded_class_grades_in_one_command():
    """A learning platform's download: a folder a student, each with somma.zam,
    one named as an archive made on Windows unpacks it, and a cases file
    with an "@ steps=" above a >N case. Every output is UTF-8, the JUnit file
    is XML, and each suite and report is whose it is."""
    import csv
    import io
    import json
    import xml.etree.ElementTree as ET
    adder = open(os.path.join(EXAMPLES, "somma_unaria.zam"), "rb").read()
    students = [b"rossi_mario", b"bianchi_anna", b"verdi_lu\xe8"]
    for student in students:
        write(os.fsdecode(b"dl/" + student + b"/somma.zam"), adder)
    write(os.fsdecode(b"dl/verdi_lu\xe8/sal\xe8.zam"), adder)
    write("steps.txt", b"@ steps=100\n11+1 | 111 | 6\n11+1 | * | >5\n@ steps=\n1+1 | 11\n")
    programs = [os.fsdecode(b"dl/" + s + b"/somma.zam") for s in students]
    programs.append(os.fsdecode(b"dl/verdi_lu\xe8/sal\xe8.zam"))
    r = zam_run("test", "--cases", "steps.txt", *programs, "--junit", "dl.xml",
                "--report-dir", "dl-reports")
    check(r.returncode == 0, r)
    text = r.stdout.decode("utf-8")
    for name in ("rossi_mario/somma", "verdi_lu\\xE8/sal\\xE8"):
        check(name in text, text)
    suites = ET.fromstring(read("dl.xml")).findall("testsuite")
    names = [s.get("name") for s in suites]
    check(names == ["rossi_mario/somma", "bianchi_anna/somma", "verdi_lu\\xE8/somma",
                    "verdi_lu\\xE8/sal\\xE8"], names)
    check(all(s.get("tests") == "3" and s.get("failures") == "0" for s in suites), names)
    found = []
    top = os.fsencode(os.path.join(WORK, "dl-reports"))
    for folder, _, files in os.walk(top):
        found += [os.path.relpath(os.path.join(folder, f), top) for f in files]
    check(sorted(found) == sorted([b"rossi_mario/somma.txt", b"bianchi_anna/somma.txt",
                                   b"verdi_lu\xe8/somma.txt", b"verdi_lu\xe8/sal\xe8.txt"]), found)
    report = read(os.fsdecode(b"dl-reports/verdi_lu\xe8/sal\xe8.txt")).decode("utf-8")
    check(report.startswith("program: dl/verdi_lu\\xE8/sal\\xE8.zam\n"), report)
    for form in ("json", "csv"):
        r = zam_run("test", "--cases", "steps.txt", *programs, "--format", form)
        check(r.returncode == 0, r)
        out = r.stdout.decode("utf-8")
        if form == "json":
            rows = [json.loads(line) for line in out.splitlines()]
            check(rows[-1]["program"] == "dl/verdi_lu\\xE8/sal\\xE8.zam", rows[-1])
        else:
            rows = list(csv.reader(io.StringIO(out)))
            check(rows[-1][0] == "dl/verdi_lu\\xE8/sal\\xE8.zam", rows)
    # A case's own steps= beside its >N is the error, at its own line.
    write("both.txt", b"@ steps=100\n11+1 | * | >5 | steps=9\n")
    r = zam_run("test", programs[0], "both.txt")
    check(r.returncode == 2 and b"cases file line 2," in r.stderr, r)


globals()[sys.argv[3]]()
