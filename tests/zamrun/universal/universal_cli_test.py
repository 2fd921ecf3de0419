#!/usr/bin/env python3
"""zam-run universal as a user runs it: python3 universal_cli_test.py ZAM_RUN EXAMPLES CASE."""

import json
import os
import subprocess
import sys
import tempfile

ZAM_RUN, EXAMPLES = sys.argv[1], sys.argv[2]
ADDER = os.path.join(EXAMPLES, "somma_unaria.zam")
MACHINE = os.path.join(EXAMPLES, "universale_unaria.zam")
WORK = tempfile.mkdtemp()


def universal_facts():
    """The facts scripts/universal/generate.py writes beside the machines."""
    path = os.path.join(os.path.dirname(os.path.abspath(EXAMPLES)), "universal_facts.txt")
    with open(path, encoding="utf-8") as f:
        return dict(line.split(" ", 1) for line in f.read().splitlines()
                    if line and not line.startswith("#"))


UNARY_STUCK_STATE = universal_facts()["unary_stuck_state"]


def zam_run(*args):
    env = dict(os.environ, NO_COLOR="1")
    return subprocess.run([ZAM_RUN, *args], capture_output=True, env=env, timeout=60)


def write(name, text):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))
    return path


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def agree_text():
    r = zam_run("universal", "unary", ADDER, "--tape", "11+1", "--machine", MACHINE)
    out = r.stdout.decode()
    check(r.returncode == 0, r)
    for expected in ("input: 11+1", "direct:    111  (6 transitions", "universal: 111  (",
                     "state 028", "agree"):
        check(expected in out, f"{expected!r} in {out}")


def agree_json_several_tapes():
    r = zam_run("universal", "unary", ADDER, "--tape", "11+1", "--tape", "1+1", "--format",
                "json", "--machine", MACHINE)
    runs = [json.loads(line) for line in r.stdout.decode().splitlines()]
    check(r.returncode == 0 and len(runs) == 2, r)
    first = runs[0]
    check(first["agree"] is True and first["direct"]["result"] == "111", first)
    check(first["universal"]["result"] == "111" and first["universal"]["state"] == "028", first)
    check(first["universal"]["tape"] == "BS1S11S+SS11SS1SS11SSNSSSN0SSS1NNIT111", first)
    check(first["ratio"] == round(first["universal"]["transitions"] / 6, 1), first)
    check(runs[1]["direct"]["result"] == "11" and runs[1]["agree"], runs[1])


def finds_the_machine_of_the_build():
    r = zam_run("universal", "unary", ADDER, "--tape", "11+1")
    check(r.returncode == 0 and b"agree" in r.stdout, r)


def no_line_agrees_when_both_stop():
    program = write("stops.zam", "001 1 001 0 R\r\n")
    r = zam_run("universal", "unary", program, "--tape", "11+", "--format", "json",
                "--machine", MACHINE)
    run = json.loads(r.stdout)
    check(r.returncode == 0 and run["agree"], r)
    check(run["universal"]["state"] == UNARY_STUCK_STATE and run["universal"]["end"] == "stuck",
          run)
    check(run["direct"]["end"] == "stuck" and run["direct"]["result"] == "00+", run)


def disagreement_exits_1():
    # A written P encodes as IT: the machine cannot read it.
    program = write("writes_p.zam", "001 1 000 P R\r\n")
    r = zam_run("universal", "unary", program, "--tape", "1", "--max-steps", "100000",
                "--machine", MACHINE)
    check(r.returncode == 1 and b"DO NOT AGREE" in r.stdout, r)


def a_run_cut_off_gives_no_ratio():
    # Never halts: both runs end at the step limit, whose counts say nothing
    # of the machine's speed.
    program = write("loops.zam", "001 1 001 1 -\r\n")
    r = zam_run("universal", "unary", program, "--tape", "1", "--max-steps", "1000", "--format",
                "json", "--machine", MACHINE)
    run = json.loads(r.stdout)
    check(run["ratio"] is None and run["direct"]["end"] == "limit", run)
    text = zam_run("universal", "unary", program, "--tape", "1", "--max-steps", "1000",
                   "--machine", MACHINE).stdout.decode()
    check("universal transitions per transition: none" in text, text)
    # So does a run cut off at the tape cell limit, the other one halting.
    r = zam_run("universal", "unary", ADDER, "--tape", "11+1", "--tape-cells", "unbounded",
                "--max-tape-cells", "20", "--format", "json", "--machine", MACHINE)
    run = json.loads(r.stdout)
    check(r.returncode == 1 and run["ratio"] is None and not run["agree"], run)
    check((run["direct"]["end"], run["universal"]["end"]) == ("final", "tape-limit"), run)
    # A missing line sends the direct run to the empty state, shown as "".
    stuck = write("stuck.zam", "001 1 001 0 R\r\n")
    text = zam_run("universal", "unary", stuck, "--tape", "11+", "--machine",
                   MACHINE).stdout.decode()
    check('state ""' in text, text)


def tape_without_ends_gives_the_same_runs():
    # On the tape without ends each run goes the same way as on the
    # window's, where the window loses nothing: ending, stuck and cut off.
    doubler = os.path.join(EXAMPLES, "raddoppio_unario.zam")
    stuck = write("stuck_open.zam", "001 1 001 0 R\r\n")
    loops = write("loops_open.zam", "001 1 001 1 -\r\n")
    for program, tape, more in ((ADDER, "11+1", ()), (doubler, "1" * 12, ()), (stuck, "11+", ()),
                                (loops, "1", ("--max-steps", "1000000"))):
        args = ("universal", "unary", program, "--tape", tape, "--format", "json",
                "--machine", MACHINE, *more)
        window = json.loads(zam_run(*args).stdout)
        r = zam_run(*args, "--tape-cells", "unbounded")
        check(r.returncode == (0 if window["agree"] else 1), r)
        open_run = json.loads(r.stdout)
        check(open_run["agree"] == window["agree"], (open_run, window))
        for run in ("direct", "universal"):
            for key in ("result", "stuck", "transitions", "state", "end", "tape", "head"):
                check(open_run[run][key] == window[run][key], (run, key, open_run, window))
            check("visited" in open_run[run] and "visited" not in window[run], open_run)


def usage_and_file_errors_exit_2():
    for args in (["universal", "ternary", ADDER], ["universal", "unary"],
                 ["universal", "unary", os.path.join(WORK, "missing.zam")],
                 ["universal", "unary", ADDER, "--machine", os.path.join(WORK, "none.zam")],
                 ["universal", "unary", ADDER, "--machine", WORK]):
        r = zam_run(*args)
        check(r.returncode == 2 and r.stderr.startswith(b"zam-run: "), (args, r))
    # --format refuses as every command's does, naming the words it takes.
    for value in ("xml", "1"):
        r = zam_run("universal", "unary", ADDER, "--format", value)
        check(r.returncode == 2 and r.stderr.startswith(
            b"zam-run: --format: " + value.encode() + b" not in {text,json}"), (value, r))


def check_encoding_unary_warns_in_gcc_format():
    program = write("collides.zam", "001 1 000 0 R\r\n001 0 002 P R\r\n")
    r = zam_run("check", "--encoding", "unary", program)
    out = r.stdout.decode()
    check(r.returncode == 1, r)
    check(f"{program}:1:1: warning: ConvertiP writes this line as S100S, not S101" in out, out)
    check(f"{program}:1:1: note: " in out, out)
    check(f"{program}:2:11: warning: symbol \"P\"" in out, out)
    # The adder's program lines alone are clean; the example file's notes and
    # tape input, which ConvertiP encodes too, are warned about.
    with open(ADDER, "rb") as f:
        example = f.read().splitlines()
    lines_only = write("adder_lines.zam", "\r\n".join(
        line.decode() for line in example if not line.startswith(b"999 #") and b" " in line))
    clean = zam_run("check", "--encoding", "unary", lines_only)
    check(clean.returncode == 0 and b"warning" not in clean.stdout, clean)
    noted = zam_run("check", "--encoding", "unary", ADDER).stdout.decode()
    check(noted.count("ConvertiP encodes this line as well") == 5, noted)


# A unary adder over 0 and 1 in the order the binary machine reads lines by
# their places (001 reading 0, 001 reading 1, 002 reading 0, ...).
BINARY_ADDER = ("001 0 002 1 R\r\n001 1 001 1 R\r\n002 0 003 0 L\r\n002 1 002 1 R\r\n"
                "003 0 000 0 R\r\n003 1 000 0 L\r\n")


def binary_agrees_and_disagrees():
    program = write("binary_adder.zam", BINARY_ADDER)
    r = zam_run("universal", "binary", program, "--tape", "11011", "--tape", "1", "--format",
                "json")
    runs = [json.loads(line) for line in r.stdout.decode().splitlines()]
    check(r.returncode == 0 and len(runs) == 2, r)
    check(all(run["agree"] for run in runs), runs)
    check(runs[0]["direct"]["result"] == "1111" and runs[0]["universal"]["state"] == "028",
          runs[0])
    check(runs[0]["direct"]["transitions"] == 7, runs[0])
    # The machine reads a "-" of the tape as 0, which the direct run has no
    # line for; one tape that does not agree decides the status, wherever it
    # stands among the tapes.
    r = zam_run("universal", "binary", program, "--tape", "1-1", "--tape", "11011", "--format",
                "json")
    runs = [json.loads(line) for line in r.stdout.decode().splitlines()]
    check(r.returncode == 1 and [run["agree"] for run in runs] == [False, True], r)
    check(runs[0]["universal"]["state"] == "028" and runs[0]["universal"]["result"] == "11",
          runs[0])
    check(runs[0]["direct"]["end"] == "stuck" and runs[0]["direct"]["result"] == "1-1", runs[0])
    # A line out of its place: Convertib drops the state and symbol, so the
    # machine runs another program than the one run directly.
    swapped = write("swapped.zam", "001 1 001 1 R\r\n001 0 000 1 R\r\n")
    r = zam_run("universal", "binary", swapped, "--tape", "0", "--max-steps", "100000")
    check(r.returncode == 1 and b"DO NOT AGREE" in r.stdout, r)


def check_encoding_binary_warns_in_gcc_format():
    swapped = write("swapped_check.zam", "001 1 001 1 R\r\n001 0 000 1 N\r\n")
    r = zam_run("check", "--encoding", "binary", swapped)
    out = r.stdout.decode()
    check(r.returncode == 1 and f"{swapped}:1:1: warning: " in out, out)
    check(f"{swapped}:2:13: warning: " in out, out)
    program = write("binary_adder_check.zam", BINARY_ADDER)
    clean = zam_run("check", "--encoding", "binary", program)
    check(clean.returncode == 0 and b"warning" not in clean.stdout, clean)


def help_names_the_machine_file():
    r = zam_run("universal", "--help")
    out = r.stdout.decode()
    check(r.returncode == 0 and "--machine" in out and "share/zam/examples" in out, out)


globals()[sys.argv[3]]()
