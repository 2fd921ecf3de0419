#!/usr/bin/env python3
"""Where zam-run's outputs go and what it reads, under hostile conditions:
python3 outputs_cli_test.py ZAM_RUN EXAMPLES CASE."""

import json
import os
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ZAM_RUN, EXAMPLES = sys.argv[1], sys.argv[2]
ADDER = os.path.join(EXAMPLES, "somma_unaria.zam")
# Counts in binary for ever.
COUNTER = "001 0 001 0 R\n001 1 001 1 R\n001 - 002 - L\n002 1 002 0 L\n002 0 003 1 R\n" \
          "002 - 003 1 R\n003 0 003 0 R\n003 1 003 1 R\n003 - 002 - L\n"
WORK = tempfile.mkdtemp()
ENDLESS = str(2 ** 63 - 1)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def zam_run(*args, stdin=None, stdout=subprocess.PIPE, preexec_fn=None):
    env = dict(os.environ, NO_COLOR="1")
    return subprocess.run([ZAM_RUN, *args], input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          env=env, timeout=60, preexec_fn=preexec_fn)


def write(name, data, mode=None):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp1252"))
    if mode is not None:
        os.chmod(path, mode)
    return path


def read(path):
    with open(path, "rb") as f:
        return f.read()


def refused(result, message):
    return result.returncode == 2 and result.stderr.startswith(b"zam-run: ") and \
        message in result.stderr


# Every subcommand that prints, with what it needs.
def printing_commands():
    cases = write("adder_cases.txt", "11+1 | 111\n")
    return [["run", ADDER, "--tape", "11+1"], ["test", ADDER, cases],
            ["trace", ADDER, "--tape", "11+1"], ["check", ADDER], ["dot", ADDER],
            ["dot", ADDER, "-T", "svg"], ["encode", "unary", ADDER], ["--help"], ["--version"]]


def standard_output_write_errors():
    for args in printing_commands():
        with open("/dev/full", "wb") as full:
            r = zam_run(*args, stdout=full)
        check(refused(r, b"write error: No space left on device"), (args, r))
        r = zam_run(*args, stdout=subprocess.DEVNULL, preexec_fn=lambda: os.close(1))
        check(refused(r, b"write error: Bad file descriptor"), (args, r))
    # A closed standard output is not taken over by a file the command opens.
    junit = os.path.join(WORK, "closed.xml")
    r = zam_run("test", ADDER, write("c.txt", "11+1 | 111\n"), "--junit", junit,
                stdout=subprocess.DEVNULL, preexec_fn=lambda: os.close(1))
    check(refused(r, b"write error") and b"passed" not in read(junit), (r, read(junit)))
    # Everything written, then the close fails.
    preload = dict(os.environ, NO_COLOR="1", LD_PRELOAD=os.environ["ZAM_TEST_CLOSE_FAILS"],
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
    for args in printing_commands():
        r = subprocess.run([ZAM_RUN, *args], capture_output=True, env=preload, timeout=60)
        check(refused(r, b"write error: Input/output error") and r.stdout != b"", (args, r))


def communicate_or_kill(process):
    """Its output once it has ended; a process that hangs is not left behind."""
    try:
        return process.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        raise


def trace_stops_when_its_reader_is_gone():
    counter = write("counter.zam", COUNTER)

    def ignore_sigpipe():
        signal.signal(signal.SIGPIPE, signal.SIG_IGN)

    p = subprocess.Popen([ZAM_RUN, "trace", counter, "--tape", "0", "--max-steps", ENDLESS],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         preexec_fn=ignore_sigpipe)
    with p:
        p.stdout.readline()
        p.stdout.close()
        _, err = communicate_or_kill(p)
    check(p.returncode == 2 and b"write error: Broken pipe" in err, (p.returncode, err))


def outputs_by_option():
    """(name, args for a target): -o of dot and encode, --junit of test."""
    cases = write("adder_cases.txt", "11+1 | 111\n")
    return [("dot", lambda target: ["dot", ADDER, "-o", target]),
            ("svg", lambda target: ["dot", ADDER, "-T", "svg", "-o", target]),
            ("encode", lambda target: ["encode", "binary", ADDER, "-o", target]),
            ("junit", lambda target: ["test", ADDER, cases, "--junit", target])]


def outputs_never_replace_what_is_not_a_regular_file():
    fifo = os.path.join(WORK, "fifo")
    os.mkfifo(fifo)
    folder = os.path.join(WORK, "folder")
    os.mkdir(folder)
    targets = [(fifo, stat.S_IFIFO, b"it is a FIFO"), (folder, stat.S_IFDIR, b"it is a folder")]
    if os.geteuid() == 0:
        # A null device of the test's own, so that a fault cannot replace
        # the system's.
        device = os.path.join(WORK, "null")
        os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 3))
        targets.append((device, stat.S_IFCHR, b"it is a device"))
    for name, command in outputs_by_option():
        for target, kind, message in targets:
            r = zam_run(*command(target))
            check(refused(r, message), (name, target, r))
            check(stat.S_IFMT(os.lstat(target).st_mode) == kind, (name, target))
    check(sorted(os.listdir(WORK)) == sorted(["adder_cases.txt", "fifo", "folder"] +
                                             (["null"] if os.geteuid() == 0 else [])),
          os.listdir(WORK))


def outputs_go_through_links_and_keep_the_mode():
    for name, command in outputs_by_option():
        target = write(name + ".out", "old", mode=0o640)
        link = os.path.join(WORK, name + ".link")
        os.symlink(os.path.basename(target), link)
        r = zam_run(*command(link), preexec_fn=lambda: os.umask(0o022))
        check(r.returncode == 0, (name, r))
        check(os.path.islink(link) and read(target) != b"old", name)
        check(stat.S_IMODE(os.stat(target).st_mode) == 0o640, (name, oct(os.stat(target).st_mode)))
    leftovers = [n for n in os.listdir(WORK) if not n.endswith((".out", ".link", ".txt"))]
    check(leftovers == [], leftovers)


def new_outputs_take_the_umask():
    for name, command in outputs_by_option():
        for umask, mode in ((0o022, 0o644), (0o027, 0o640)):
            target = os.path.join(WORK, f"{name}-{umask:o}.new")
            r = zam_run(*command(target), preexec_fn=lambda: os.umask(umask))
            check(r.returncode == 0, (name, r))
            check(stat.S_IMODE(os.stat(target).st_mode) == mode,
                  (name, oct(umask), oct(os.stat(target).st_mode)))


def outputs_in_a_read_only_folder_are_written_in_place():
    # Root writes any folder; without its powers over files the folder's
    # bits hold for root too.
    without_powers = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search,-fowner",
                      "--"] if os.geteuid() == 0 else []
    folder = os.path.join(WORK, "read-only")
    os.mkdir(folder)
    target = os.path.join(folder, "graph.dot")
    write(target, "old" * 1000, mode=0o600)
    # Writable but not readable: it can be rewritten all the same.
    write_only = os.path.join(folder, "write-only.dot")
    write(write_only, "old" * 1000, mode=0o200)
    os.chmod(folder, 0o500)
    try:
        r = subprocess.run(without_powers + [ZAM_RUN, "dot", ADDER, "-o", target],
                           capture_output=True, timeout=60)
        w = subprocess.run(without_powers + [ZAM_RUN, "dot", ADDER, "-o", write_only],
                           capture_output=True, timeout=60)
        missing = subprocess.run(without_powers + [ZAM_RUN, "dot", ADDER, "-o",
                                                   os.path.join(folder, "new.dot")],
                                 capture_output=True, timeout=60)
    finally:
        os.chmod(folder, 0o700)
    check(r.returncode == 0 and read(target).startswith(b"digraph"), (r, read(target)[:40]))
    check(w.returncode == 0 and read(write_only) == read(target), (w, read(write_only)[:40]))
    check(refused(missing, b"Permission denied"), missing)
    check(sorted(os.listdir(folder)) == ["graph.dot", "write-only.dot"], os.listdir(folder))


def outputs_never_replace_an_input():
    program = write("program.zam", read(ADDER))
    cases = write("cases.txt", "11+1 | 111\n")
    link = os.path.join(WORK, "program.link")
    os.symlink("program.zam", link)
    for args in (["dot", program, "-o", program], ["dot", program, "-T", "png", "-o", link],
                 ["encode", "unary", program, "-o", link],
                 ["test", program, cases, "--junit", cases],
                 ["test", program, cases, "--junit", program]):
        r = zam_run(*args)
        check(refused(r, b"it is one of the command's input files"), (args, r))
    with open(program, "rb") as standard_input:
        r = subprocess.run([ZAM_RUN, "dot", "-", "-o", program], stdin=standard_input,
                           capture_output=True, timeout=60)
    check(refused(r, b"input files"), r)
    check(read(program) == read(ADDER) and read(cases) == b"11+1 | 111\n", "inputs changed")


def outputs_take_the_longest_names():
    for name, command in outputs_by_option():
        target = os.path.join(WORK, name[0] * 250)
        r = zam_run(*command(target))
        check(r.returncode == 0 and os.path.getsize(target) > 0, (name, r))


def endless_inputs_stop_with_a_message():
    with subprocess.Popen(["yes", "001 1 001 1 R"], stdout=subprocess.PIPE) as yes:
        try:
            r = subprocess.run([ZAM_RUN, "run", "-"], stdin=yes.stdout, capture_output=True,
                               timeout=60)
        finally:
            yes.kill()
    check(refused(r, b"standard input is longer than zam-run reads (64 MiB)"), r)
    for args in (["run", "/dev/zero"], ["check", "/dev/urandom"]):
        r = zam_run(*args)
        check(refused(r, b"is longer than zam-run reads (64 MiB)"), (args, r))
    # A cases file is read a block at a time, without that limit: a device
    # that never ends is refused at its first NUL byte.
    for args in (["test", ADDER, "/dev/zero"], ["test", ADDER, "/dev/urandom"]):
        r = zam_run(*args)
        check(refused(r, b"a NUL byte: the cases file is not a text file"), (args, r))


def test_runs_on_the_threads_it_can_start():
    cases = write("many.txt", "11+1 | 111\n" * 1024)

    def limit_memory():
        # Far less than 1024 thread stacks of 8 MiB take.
        _, hard_stack = resource.getrlimit(resource.RLIMIT_STACK)
        stack = 8 << 20 if hard_stack == resource.RLIM_INFINITY else min(8 << 20, hard_stack)
        resource.setrlimit(resource.RLIMIT_STACK, (stack, hard_stack))
        resource.setrlimit(resource.RLIMIT_AS, (512 << 20, 512 << 20))

    r = zam_run("test", ADDER, cases, "--jobs", "1024", "--format", "json",
                preexec_fn=limit_memory)
    check(r.returncode == 0, r)
    summary = json.loads(r.stdout.decode().splitlines()[-1])
    check((summary["passed"], summary["failed"]) == (1024, 0), r.stdout[-200:])


def wait_until_it_catches(process, number):
    """Until the process has its handler for signal number in place (those of
    Ctrl-C and SIGTERM are set together)."""
    while True:
        with open(f"/proc/{process.pid}/status") as status:
            for line in status:
                if line.startswith("SigCgt:") and int(line.split()[1], 16) >> (number - 1) & 1:
                    return


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (256 << 20, 256 << 20))


def memory_running_out_exits_3():
    # A case on the tape without ends that writes for ever, in an address
    # space far smaller than its tape would grow to, its tape cell limit
    # farther still.
    program = write("grows.zam", "001 - 001 1 R\n")
    cases = write("grows.txt", '"" | * | >9000000000000000000\n')
    r = zam_run("test", program, cases, "--tape-cells", "unbounded", "--max-tape-cells",
                "9000000000000000000", preexec_fn=limit_memory)
    check(r.returncode == 3 and r.stderr == b"zam-run: out of memory\n", r)


def the_tape_cell_limit_stops_a_growing_run():
    # The same runs with the default limit end at it in that address space,
    # on blocks and (a blank of two characters) on the engine, in each
    # command that takes the tape without ends.
    program = write("grows.zam", "001 - 001 1 R\n001 x 001 1 R\n")
    cases = write("grows.txt", '"" | * | >9000000000000000000\n')
    limit = "10000000"
    for blank in ("-", "-x"):
        unbounded = ("--tape-cells", "unbounded", "--blank", blank)
        r = zam_run("run", program, "--max-steps", ENDLESS, "--format", "json", *unbounded,
                    preexec_fn=limit_memory)
        check(r.returncode == 0 and r.stderr == b"", (blank, r.returncode, r.stderr))
        run = json.loads(r.stdout)
        check((run["end"], run["transitions"], run["visited"]["cells"]) ==
              ("tape-limit", int(limit) - 1, int(limit)), (blank, run["end"], run["visited"]))
        r = zam_run("test", program, cases, *unbounded, preexec_fn=limit_memory)
        check(r.returncode == 1 and r.stderr == b"", (blank, r.returncode, r.stderr))
        check(b"line 1: stopped at the tape cell limit " + limit.encode() + b" after 9999999 "
              b"transitions in state \"001\"" in r.stdout, (blank, r.stdout[-400:]))
    r = zam_run("trace", program, "--max-steps", ENDLESS, "--steps", "9999999:", "--tape-cells",
                "unbounded", preexec_fn=limit_memory)
    check(r.returncode == 0 and r.stdout.endswith(
        b"9999999 transitions, state 001 (the tape cell limit was reached)\n"), r.stdout[-200:])
    r = zam_run("universal", "unary", program, "--tape-cells", "unbounded", "--max-steps",
                ENDLESS, "--format", "json", preexec_fn=limit_memory)
    check(json.loads(r.stdout)["direct"]["end"] == "tape-limit", r.stdout[:300])


def sigterm_ends_a_run_as_ctrl_c_does():
    counter = write("counter.zam", COUNTER)
    p = subprocess.Popen([ZAM_RUN, "run", counter, "--tape", "0", "--max-steps", ENDLESS,
                          "--format", "json"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_until_it_catches(p, signal.SIGINT)
    p.terminate()
    out, err = communicate_or_kill(p)
    check(p.returncode == 130 and b"interrupted" in err, (p.returncode, err))
    check(b'"end":"interrupted"' in out, out)
    junit = os.path.join(WORK, "term.xml")
    p = subprocess.Popen([ZAM_RUN, "test", counter, write("long.txt", "0 | 1\n" * 4), "--jobs",
                          "1", "--max-steps", ENDLESS, "--junit", junit],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_until_it_catches(p, signal.SIGINT)
    p.terminate()
    out, err = communicate_or_kill(p)
    check(p.returncode == 130 and b"interrupted" in err, (p.returncode, err))
    check(len(list(ElementTree.parse(junit).getroot().iter("testcase"))) == 4, read(junit))


if __name__ == "__main__":
    globals()[sys.argv[3]]()
