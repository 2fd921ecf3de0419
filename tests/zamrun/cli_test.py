#!/usr/bin/env python3
"""zam-run used as a user would: python3 cli_test.py ZAM_RUN EXAMPLES CASE."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from xml.etree import ElementTree

ZAM_RUN, EXAMPLES = sys.argv[1], sys.argv[2]
ADDER = os.path.join(EXAMPLES, "somma_unaria.zam")
COUNTER = "001 0 001 0 R\n001 1 001 1 R\n001 - 002 - L\n002 1 002 0 L\n002 0 003 1 R\n" \
          "002 - 003 1 R\n003 0 003 0 R\n003 1 003 1 R\n003 - 002 - L\n"
WORK = tempfile.mkdtemp()
# The busy-beaver champions of four and five states, blank 0.
BEAVER4 = "001 0 002 1 R\n001 1 002 1 L\n002 0 001 1 L\n002 1 003 0 L\n" \
          "003 0 000 1 R\n003 1 004 1 L\n004 0 004 1 R\n004 1 001 0 R\n"
BEAVER5 = "001 0 002 1 R\n001 1 003 1 L\n002 0 003 1 R\n002 1 002 1 R\n003 0 004 1 R\n" \
          "003 1 005 0 L\n004 0 001 1 L\n004 1 004 1 L\n005 0 000 1 R\n005 1 001 0 L\n"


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


def run_tape_without_ends():
    beaver5, beaver4 = write("bb5.zam", BEAVER5), write("bb4.zam", BEAVER4)
    unbounded = ("--blank", "0", "--tape-cells", "unbounded", "--format", "json")
    r = lines_of(zam_run("run", beaver5, "--max-steps", "100000000", *unbounded))[0]
    check(r["end"] == "final" and r["transitions"] == 47176870, r)
    check(r["tape"].count("1") == 4098 and "lost" not in r, r)
    check(r["visited"]["cells"] == 12289 and
          r["visited"]["right"] - r["visited"]["left"] + 1 == 12289, r["visited"])
    # "head" counts from the cell the head began on, as the visited span does.
    check(r["visited"]["head"] == r["head"] and r["head"] != 0, (r["head"], r["visited"]))
    r = lines_of(zam_run("run", beaver4, *unbounded))[0]
    check((r["transitions"], r["tape"].count("1"), r["end"]) == (107, 13, "final"), r)
    text = zam_run("run", beaver4, *unbounded[:4]).stdout.decode()
    check("visited:     14 cells, " in text, text)
    # The window's tape, the default, keeps no visited span.
    r = lines_of(zam_run("run", beaver4, "--blank", "0", "--format", "json"))[0]
    check(r["transitions"] == 107 and "visited" not in r and "lost" not in r, r)
    r = zam_run("run", beaver4, "--tape-cells", "endless")
    check(r.returncode == 2 and b"--tape-cells" in r.stderr, r)


def run_lost_cells():
    beaver5 = write("bb5.zam", BEAVER5)
    r = lines_of(zam_run("run", beaver5, "--blank", "0", "--max-steps", "20000000",
                         "--format", "json"))[0]
    check(r["end"] == "limit" and r["lost"] == {"end": "right", "step": 6526981}, r)
    text = zam_run("run", write("off.zam", "001 - 001 x R\n"), "--max-steps", "6000")
    check("lost:        written cells rolled past the left end of the tape, the first at step 5000"
          in text.stdout.decode(), text)
    # Within the ends, or on the tape without ends, nothing is said.
    quiet = zam_run("run", write("off.zam", "001 - 001 x R\n"), "--max-steps", "4999")
    check(b"lost" not in quiet.stdout, quiet)
    endless = zam_run("run", write("off.zam", "001 - 001 x R\n"), "--max-steps", "6000",
                      "--tape-cells", "unbounded")
    check(b"lost" not in endless.stdout and b"visited:     6001 cells" in endless.stdout, endless)
    trace = zam_run("trace", write("off.zam", "001 - 001 x R\n"), "--steps", "5000:5000")
    check(trace.stdout.decode().splitlines()[-1] ==
          "lost: written cells rolled past the left end of the tape, the first at step 5000",
          trace)


def test_and_trace_tape_without_ends():
    beaver5 = write("bb5.zam", BEAVER5)
    limit = ("--max-steps", "100000000")
    tape = lines_of(zam_run("run", beaver5, "--blank", "0", "--tape-cells", "unbounded",
                            *limit, "--format", "json"))[0]["tape"]
    cases = write("bb5.txt", f"@ blank=0\n\"\" | {tape} | 47176870\n")
    r = zam_run("test", beaver5, cases, "--tape-cells", "unbounded", *limit)
    check(r.returncode == 0 and r.stdout.decode().splitlines()[-1] == "1 passed, 0 failed", r)
    r = zam_run("test", beaver5, cases, *limit, "--format", "json")
    check(r.returncode == 1 and lines_of(r)[0]["end"] == "limit", r)
    trace = zam_run("trace", beaver5, "--blank", "0", "--tape-cells", "unbounded", *limit,
                    "--steps", "47176870:")
    lines = trace.stdout.decode().splitlines()
    check(len(lines) == 2 and lines[0].split()[:7] == ["47176870", "005", "0", "->", "1", "R",
                                                     "000"], lines)
    check(lines[1] == "47176870 transitions, state 000 (the final state was reached)", lines)



def tape_cell_limit_in_every_output():
    """A run stopped before the step that would take the head onto more
    cells than --max-tape-cells gives, in each output, as the step limit is."""
    walker = write("walker.zam", "001 - 001 1 R\n001 1 001 1 R\n")
    small = ("--tape-cells", "unbounded", "--max-tape-cells", "5")
    text = zam_run("run", walker, *small).stdout.decode()
    check("transitions: 4\nstate:       001 (the tape cell limit was reached)\n" in text and
          "visited:     5 cells, 0 to +4 from the start; the head at +4" in text, text)
    r = lines_of(zam_run("run", walker, *small, "--format", "json"))[0]
    check((r["end"], r["transitions"], r["tape"], r["visited"]["cells"]) ==
          ("tape-limit", 4, "1111", 5), r)
    # The step limit first when both stand in the way; the window's tape
    # has no such limit.
    r = lines_of(zam_run("run", walker, *small, "--max-steps", "4", "--format", "json"))[0]
    check(r["end"] == "limit", r)
    r = lines_of(zam_run("run", walker, "--max-tape-cells", "5", "--format", "json"))[0]
    check(r["end"] == "limit" and r["transitions"] == 32767, r)
    trace = zam_run("trace", walker, *small).stdout.decode().splitlines()
    check(len(trace) == 5 and trace[-1] == "4 transitions, state 001 (the tape cell limit was "
          "reached)", trace)
    # A case cut off at the tape cell limit fails, whatever it expects, with
    # the limit as its reason, and is not one stopped at the step limit.
    halts = write("halts.zam", "001 1 001 1 R\n001 - 000 - N\n")
    cases = write("halts.txt", "111 | 111 | 4\n11111111 | 111 | 4\n11111111 | * | >100\n")
    reason = ("stopped at the tape cell limit 5 after 4 transitions in state \"001\", the next "
              "step going past it; the final state \"000\" not reached")
    r = zam_run("test", halts, cases, *small)
    out = r.stdout.decode()
    check(r.returncode == 1 and out.splitlines()[-1] == "1 passed, 2 failed", r)
    check(f"line 2: {reason}\nline 3: {reason}\n" in out and
          out.count("11111111 (tape limit)") == 2, out)
    rows = lines_of(zam_run("test", halts, cases, *small, "--format", "json"))
    check([(row["end"], row["pass"]) for row in rows[:3]] ==
          [("final", True), ("tape-limit", False), ("tape-limit", False)], rows)
    check(rows[1]["reasons"] == [reason] and rows[2]["reasons"] == [reason], rows)
    check((rows[3]["passed"], rows[3]["failed"], rows[3]["limit"]) == (1, 2, 0), rows[3])
    r = zam_run("test", "--cases", cases, halts, *small, "--format", "csv")
    check(r.stdout.decode().splitlines()[1].split(",")[1:4] == ["1", "2", "0"], r.stdout)
    junit = os.path.join(WORK, "halts.xml")
    r = zam_run("test", halts, cases, *small, "--junit", junit)
    check(r.returncode == 1, r)
    check(junit_count(junit, "count(//failure[@type='tape-limit'])") == "2", junit)
    # Within a larger limit every case runs to its end.
    r = zam_run("test", halts, cases, "--tape-cells", "unbounded", "--max-tape-cells", "10")
    check(r.stdout.decode().splitlines()[-1] == "1 passed, 2 failed" and
          b"tape cell limit" not in r.stdout and b"halted with the tape" in r.stdout, r.stdout)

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
    # The head counted from the input's first cell, where it began: the
    # eraser's written part begins a cell right of it, the blanker leaves no
    # cell written; each output says so.
    eraser = write("eraser.zam", "001 1 002 - R\n002 1 002 1 R\n002 - 000 - L\n")
    blanker = write("blanker.zam", "001 1 001 - R\n001 - 000 - R\n")
    cases = write("head.txt", "111 | * | | head=2\n111 | * | | head=1\n")
    runs = lines_of(zam_run("test", "--cases", cases, eraser, blanker, "--format", "json"))
    check([(c["tape"], c["head"], c["pass"]) for c in runs if "case" in c] ==
          [("11", 2, True), ("11", 2, False), ("", 4, False), ("", 4, False)], runs)
    unit = "counting cells from the input's first cell as 0 (negative to its left)"
    check(runs[1]["reasons"] == ["the head stopped at cell 2 where cell 1 was expected, " + unit +
                                 "; counted from the first written cell, as head= was before, "
                                 "it is cell 1"], runs[1])
    # On a blank tape there is no first written cell to count from.
    zero = write("head-zero.txt", "111 | * | | head=0\n")
    blank = lines_of(zam_run("test", blanker, zero, "--format", "json"))[0]
    check(not blank["pass"] and all("as head= was before" not in reason
                                    for reason in blank["reasons"]), blank)
    reports = os.path.join(WORK, "head-reports")
    r = zam_run("test", "--cases", cases, eraser, blanker, "--junit", junit,
                "--report-dir", reports)
    check(r.returncode == 1, r)
    table = zam_run("test", blanker, cases).stdout.decode()
    check("at cell 4 where cell 2 was expected, " + unit in table, table)
    failures = [f.get("message") for f in ElementTree.parse(junit).iter("failure")]
    check(len(failures) == 3 and all(unit in m for m in failures), failures)
    with open(os.path.join(reports, "blanker.txt"), encoding="utf-8") as f:
        check(unit in f.read(), reports)
    # A line that looks like the one the run missed (an en dash for "-") is
    # pointed at in every output.
    dash = write("dash.zam", b"001 1 001 1 R\n001 + 002 1 R\n002 1 002 1 R\n002 \x96 003 - L\n"
                 b"003 1 000 - N\n")
    cases = write("dash.txt", "11+1 | 111\n")
    cause = "check: line 4, column 5: column 5 is U+2013 EN DASH"
    runs = lines_of(zam_run("test", dash, cases, "--format", "json"))
    check(any(reason.startswith(cause) for reason in runs[0]["reasons"]), runs[0])
    r = zam_run("test", "--cases", cases, dash, "--junit", junit, "--report-dir", reports)
    failures = [f.get("message") for f in ElementTree.parse(junit).iter("failure")]
    check(r.returncode == 1 and len(failures) == 1 and cause in failures[0], failures)
    with open(os.path.join(reports, "dash.txt"), encoding="utf-8") as f:
        check("why:         " + cause in f.read(), reports)
    check(cause in zam_run("test", dash, cases).stdout.decode(), "the table's reasons")


def test_bad_cases_file():
    cases = write("bad.txt", "11+1 | 111 | six\n")
    r = zam_run("test", ADDER, cases)
    check(r.returncode == 2 and b"zam-run: cases file line 1, column 14:" in r.stderr, r)
    for cases, message in [(WORK, b"is a folder, not a cases file"),
                           (os.path.join(WORK, "missing.txt"), b"No such file")]:
        r = zam_run("test", ADDER, cases)
        check(r.returncode == 2 and r.stderr.startswith(b"zam-run: ") and message in r.stderr,
              (cases, r))


def junit_count(path, xpath):
    r = subprocess.run(["xmllint", "--xpath", xpath, path], capture_output=True)
    check(r.returncode == 0, r)
    return r.stdout.decode().strip()


def class_of_programs():
    # Three students: one right, one whose adder loses a line, one whose
    # file cannot be read; the cases file is read once for all of them.
    folder = os.path.join(WORK, "class")
    os.makedirs(folder, exist_ok=True)
    with open(ADDER, "rb") as f:
        good = f.read()
    shutil.copy(ADDER, os.path.join(folder, "anna.zam"))
    lost = good.replace(b"003 1 000 - N", b"")
    check(lost != good, "the adder's last line is where the test expects it")
    with open(os.path.join(folder, "bruno.zam"), "wb") as f:
        f.write(lost)
    programs = [os.path.join(folder, n) for n in ("anna.zam", "bruno.zam", "carla.zam")]
    cases = write("class.txt", "11+1 | 111 | 6\n1+1 | 11\n")
    junit = os.path.join(WORK, "class.xml")
    reports = os.path.join(WORK, "reports")
    r = zam_run("test", "--cases", cases, *programs, "--junit", junit, "--report-dir", reports)
    out = r.stdout.decode()
    check(r.returncode == 1, r)
    rows = [line.split() for line in out.splitlines()]
    check(rows[0][:3] == ["program", "passed", "failed"], out)
    check(rows[1][1:4] == ["2", "0", "0"] and rows[2][1:4] == ["0", "2", "2"], out)
    check(rows[3][1:3] == ["0", "2"] and "carla.zam" in out.splitlines()[3], out)
    check(out.splitlines()[-1] == "3 programs: 2 passed, 4 failed", out)
    check(b"carla.zam" in r.stderr, r.stderr)

    csv = zam_run("test", "--cases", cases, *programs, "--format", "csv").stdout.decode()
    lines = csv.splitlines()
    check(lines[0].startswith("program,passed,failed,"), csv)
    check(lines[1].startswith(programs[0] + ",2,0,") and lines[2].startswith(programs[1] + ",0,2,"),
          csv)
    check(len(lines) == 4, csv)

    runs = lines_of(zam_run("test", "--cases", cases, programs[1], "--format", "json"))
    check(runs[0]["program"] == programs[1] and runs[0]["pass"] is False, runs)
    check(any("found no line for state" in why for why in runs[0]["reasons"]), runs[0])
    check(runs[-1] == {"program": programs[1], "passed": 0, "failed": 2, "limit": 2,
                       "skipped": 0, "score": 0, "max_score": 2}, runs[-1])
    weighted = write("weighted.txt", "11+1 | 111 | 6 | weight=3\n1+1 | 11 | | name=uno hint=h\n")
    csv = zam_run("test", "--cases", weighted, programs[0], programs[1], "--format", "csv")
    check(csv.stdout.decode().splitlines()[1:] == [programs[0] + ",2,0,0,0,,4,4",
                                                   programs[1] + ",0,2,2,0,,0,4"], csv)

    check(junit_count(junit, "count(//testsuite)") == "3", junit)
    names = junit_count(junit, "//testsuite/@name")
    check(names.split() == ['name="anna"', 'name="bruno"', 'name="carla"'], names)
    check(junit_count(junit, "count(//testcase[@classname='bruno']/failure)") == "2", junit)
    check(junit_count(junit, "count(//testsuite[@name='carla']//error)") == "2", junit)
    check(junit_count(junit, "string(//testsuites/@failures)") == "2", junit)
    with open(os.path.join(reports, "bruno.txt"), encoding="utf-8") as f:
        report = f.read()
    check("line 1: FAIL" in report and "stopped at the step limit 32767" in report, report)
    check(sorted(os.listdir(reports)) == ["anna.txt", "bruno.txt", "carla.txt"], reports)

    # Every case of every program passing: status 0; a usage fault: 2.
    check(zam_run("test", "--cases", cases, programs[0], programs[0]).returncode == 0, "pass")
    check(zam_run("test", "--cases", cases).returncode == 2, "no program")
    check(zam_run("test", programs[0]).returncode == 2, "no cases file")


def cases_file_faults():
    # A byte-order mark, CR-only line ends: read as the window reads files.
    for name, data in [("bom.txt", b"\xef\xbb\xbf11+1 | 111 | 6\n"),
                       ("cr.txt", b"# adder\r11+1 | 111 | 6\r1+1 | 11 | 5\r")]:
        r = zam_run("test", ADDER, write(name, data))
        check(r.returncode == 0 and b" 0 failed" in r.stdout, (name, r))
    # No case at all is an error, not a pass.
    for data in (b"", b"# nothing\n\n", b"\xef\xbb\xbf"):
        r = zam_run("test", ADDER, write("empty.txt", data))
        check(r.returncode == 2 and b"holds no case" in r.stderr, (data, r))
    # Long inputs: warned about once a file.
    long_input = "1" * 81 + "+1"
    cases = write("long.txt", f"{long_input} | {'1' * 82}\n{long_input} | {'1' * 82}\n")
    r = zam_run("test", ADDER, cases)
    check(r.returncode == 0 and r.stderr.count(b"warning") == 1, r)
    check(b"line 1" in r.stderr and b"80" in r.stderr, r.stderr)
    # A step limit of its own, a case that must not halt, at most N, the head.
    cases = write("expect.txt", "11+1 | 111 | <=6 | head=3\n11+1 | * | >3\n11+1 | 111 | | steps=5\n"
                  "11+1 | * | >6\n11+1 | 111 | <=5\n11+1 | 111 | | head=0\n")
    runs = lines_of(zam_run("test", ADDER, cases, "--format", "json"))
    check([c["pass"] for c in runs[:-1]] == [True, True, False, False, False, False], runs)
    check(runs[2]["end"] == "limit" and runs[2]["transitions"] == 5, runs[2])
    check("should not halt within 6" in runs[3]["reasons"][0], runs[3])
    # The text table cuts long tapes unless --full.
    r = zam_run("test", ADDER, write("wide.txt", "1" * 60 + "+1 | " + "1" * 61 + "\n"))
    check("\u2026" in r.stdout.decode() and "1" * 60 not in r.stdout.decode(), r.stdout)
    r = zam_run("test", ADDER, write("wide.txt", "1" * 60 + "+1 | " + "1" * 61 + "\n"), "--full")
    check("1" * 61 in r.stdout.decode(), r.stdout)
    # So do the reports, at a width of their own.
    wide = write("wider.txt", "1" * 300 + "+1 | " + "1" * 301 + "\n")
    for extra, whole in (([], False), (["--full"], True)):
        folder = os.path.join(WORK, "wide-reports" + ("-full" if whole else ""))
        r = zam_run("test", "--cases", wide, ADDER, "--report-dir", folder, *extra)
        with open(os.path.join(folder, "somma_unaria.txt"), encoding="utf-8") as f:
            report = f.read()
        check(("1" * 301 in report) == whole and ("\u2026" in report) != whole, report)


def empty_option_values():
    # --NAME= is the empty text, as --NAME "" is.
    given = lines_of(zam_run("run", ADDER, "--tape=", "--format=json"))[0]
    spelled = lines_of(zam_run("run", ADDER, "--tape", "", "--format", "json"))[0]
    check(given == spelled and given["input"] == "", given)
    r = lines_of(zam_run("run", ADDER, "--blank=", "--tape=1", "--qend=", "--format=json"))[0]
    check(r["input"] == "1" and r["tape"] == "" and r["view"] == " " * 41, r)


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
    cases = write("one_case.txt", b"1 | 1\n")
    for args, message in [
        (["run", ADDER, "--bogus"], b"--bogus"),
        (["run", os.path.join(WORK, "missing.zam")], b"No such file"),
        (["run", folder], b"is a folder"),
        (["run", binary], b"NUL byte"),
        (["test", write("utf16.zam", "001 1 000 1 N\r\n".encode("utf-16")), cases],
         b"it is UTF-16 text"),
        (["test", write("docx.zam", b"PK\x03\x04\x14\x00\x06\x00word/document.xml"), cases],
         b"it is a ZIP archive, as a word processor's document (.docx, .odt) is"),
        (["test", write("doc.zam", b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00"), cases],
         b"a word processor's document (.doc)"),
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
    check(b"GPLv3+" in r.stdout, r)
    r = zam_run("test", "--help")
    check(r.returncode == 0 and b"INPUT | EXPECTED" in r.stdout, r)


def interrupt_long_run():
    path = write("counter.zam", COUNTER)
    p = subprocess.Popen([ZAM_RUN, "run", path, "--tape", "0", "--max-steps",
                          "9223372036854775807", "--format", "json"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_for_sigint_handler(p)
    wait_for_cpu_time(p, 10)
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=120)
    check(p.returncode == 130, (p.returncode, err))
    run = json.loads(out.decode().splitlines()[0])
    check(run["end"] == "interrupted" and run["transitions"] > 1000000, run)
    check(b"interrupted" in err, err)
    # A cases file cut short by Ctrl-C: its unfinished cases say so, not the
    # step limit.
    cases = write("long.txt", "0 | 1\n" * 4)
    p = subprocess.Popen([ZAM_RUN, "test", path, cases, "--jobs", "1", "--max-steps",
                          "9223372036854775807"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_for_sigint_handler(p)
    wait_for_cpu_time(p, 10)
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=120)
    check(p.returncode == 130 and b"interrupted" in err, (p.returncode, err))
    check(b"(interrupted)" in out and b"step limit" not in out, out)


def wait_for_cpu_time(p, ticks):
    """Waits until the process has run for `ticks` clock ticks of its own
    (a tenth of a second for 10 ticks at 100 a second), however loaded the
    machine: by then a run has made millions of transitions."""
    while p.poll() is None:
        with open(f"/proc/{p.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        if int(fields[11]) + int(fields[12]) >= ticks:  # utime, stime
            return
        time.sleep(0.01)


def wait_for_sigint_handler(p):
    """Waits until the process catches SIGINT: from then on Ctrl-C is its to handle."""
    while p.poll() is None:
        with open(f"/proc/{p.pid}/status") as f:
            caught = next(line for line in f if line.startswith("SigCgt:"))
        if int(caught.split()[1], 16) & (1 << (signal.SIGINT - 1)):
            return
        time.sleep(0.01)
    raise AssertionError(f"zam-run ended before catching SIGINT: {p.returncode}")


def interrupt_skips_cases():
    # Ctrl-C during the first of four endless cases on one thread: the other
    # three never start, and say so.
    path = write("counter.zam", COUNTER)
    cases = write("endless.txt", "0 | 1\n" * 4)
    junit = os.path.join(WORK, "endless.xml")
    p = subprocess.Popen([ZAM_RUN, "test", path, cases, "--jobs", "1", "--max-steps",
                          "9223372036854775807", "--junit", junit],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_for_sigint_handler(p)
    wait_for_cpu_time(p, 10)  # the first case is running
    p.send_signal(signal.SIGINT)
    out, err = p.communicate(timeout=60)
    check(p.returncode == 130, (p.returncode, err))
    text = out.decode()
    check(text.count("SKIP") >= 3 and text.count("(not run)") >= 3, text)
    check(text.splitlines()[-1].endswith(" skipped") and "step limit" not in text, text)
    # The case running when Ctrl-C came is no failure either.
    check(junit_count(junit, "string(//testsuites/@skipped)") == "4", junit)
    check(junit_count(junit, "string(//testsuites/@failures)") == "0", junit)
    check(junit_count(junit, "count(//testcase/skipped[starts-with(@message, 'interrupted after ')])")
          == "1", junit)


def help_without_internals():
    root = os.path.dirname(os.path.dirname(os.path.abspath(EXAMPLES)))
    with open(os.path.join(root, "resources", "cases_format.txt"), encoding="utf-8") as f:
        cases_format = f.read()
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    check("```\n" + cases_format + "```\n" in readme, "the README shows the cases format")
    test_help = zam_run("test", "--help").stdout.decode()
    check(cases_format in test_help, test_help)
    for command in ("run", "test", "trace", "check", "dot", "encode", "universal"):
        text = zam_run(command, "--help").stdout.decode()
        for internal in ("->", " OR {", ":UINT", ":{", "in [", "TEXT:"):
            check(internal not in text, (command, internal, text))
    dot_help = zam_run("dot", "--help").stdout.decode()
    check("--blank" not in dot_help and "--format" not in dot_help, dot_help)
    r = zam_run("run", ADDER, "--format", "xml")
    check(r.returncode == 2 and b"->" not in r.stderr and b"xml" in r.stderr, r)


if __name__ == "__main__":
    globals()[sys.argv[3]]()
