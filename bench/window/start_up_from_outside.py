#!/usr/bin/env python3
"""Start-up of the installed zam, timed from outside: from starting the
process to its first painted frame, and the memory it holds once idle,
against a Qt hello-world window started the same way, the two interleaved.

Usage: bench/window/start_up_from_outside.py [BUILD] [RUNS] [EARLIER_BUILD]

The build is installed into a scratch prefix first, and zam is started from
its share/zam folder, as the desktop entry starts it. The first painted frame
is the first flush of a top-level window's backing store: both programs get
the same small library preloaded (zam_bench_first_frame), which writes one
line on standard error at that flush and changes nothing else. Qt's own
painting log would tell it too, but it writes a line for every widget marked
dirty, about 230 for zam against 10 for hello, and so charges the window
with more than its own work.

Idle memory is read once the program has used no processor time for
IDLE_SECONDS after its first frame: its resident set (VmRSS), and the part
of it that is its own (private pages, shared libraries' pages only this
process has touched included).

With EARLIER_BUILD (another build tree, of an earlier commit say), its zam
is installed and started too, in the same interleaved runs, so that a change
is seen beside its baseline under the same load; its figures are printed
after the others and take no part in the verdict.

On DISPLAY's X server when DISPLAY is set, else on Qt's offscreen platform.
Prints the medians and their ratios; exits 1 when a ratio is over its
limit."""
import os
import selectors
import statistics
import subprocess
import sys
import tempfile
import time

TIME_LIMIT = 1.3
MEMORY_LIMIT = 1.3
FIRST_FRAME = b"zam-bench: first frame"
IDLE_SECONDS = 0.3
POLL_SECONDS = 0.02


def wait_for_first_frame(child, start):
    seen = b""
    with selectors.DefaultSelector() as sel:
        sel.register(child.stderr, selectors.EVENT_READ)
        deadline = start + 30
        while FIRST_FRAME not in seen:
            left = deadline - time.perf_counter()
            if left <= 0 or not sel.select(left):
                raise RuntimeError(f"{child.args[0]} painted nothing within 30 s")
            chunk = os.read(child.stderr.fileno(), 65536)
            if not chunk:
                raise RuntimeError(f"{child.args[0]} ended before it painted")
            # Only the tail can hold the start of a line cut between reads.
            seen = seen[-len(FIRST_FRAME):] + chunk


def processor_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def idle_memory_kib(pid):
    """VmRSS and the private part of it, in KiB, once the process has stayed
    idle for IDLE_SECONDS."""
    ticks, since = processor_ticks(pid), time.perf_counter()
    deadline = since + 30
    while time.perf_counter() - since < IDLE_SECONDS:
        if time.perf_counter() > deadline:
            raise RuntimeError(f"process {pid} never went idle")
        time.sleep(POLL_SECONDS)
        now = processor_ticks(pid)
        if now != ticks:
            ticks, since = now, time.perf_counter()
    with open(f"/proc/{pid}/status") as status:
        rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
    private = 0
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                private += int(line.split()[1])
    return rss, private


def start_up(command, cwd, env):
    """Seconds to the first painted frame, and the idle memory."""
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        wait_for_first_frame(child, start)
        elapsed = time.perf_counter() - start
        rss, private = idle_memory_kib(child.pid)
    finally:
        child.kill()
        child.wait()
        child.stderr.close()
    return elapsed, rss, private


def verdict(ratio, limit):
    return f"(limit {limit:.1f}) {'ok' if ratio <= limit else 'OVER'}"


def install(build, prefix):
    """The installed zam's command and the folder it starts from."""
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    return [os.path.join(prefix, "bin", "zam")], os.path.join(prefix, "share", "zam")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    earlier = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    bench = os.path.join(build, "bench", "window")
    hello = os.path.join(bench, "zam_bench_hello_window")
    marker = os.path.join(bench, "libzam_bench_first_frame.so")
    with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as old_prefix:
        programs = {"zam": install(build, prefix)}
        if earlier:
            programs["earlier zam"] = install(earlier, old_prefix)
        programs["hello"] = ([hello], programs["zam"][1])
        env = dict(os.environ, LD_PRELOAD=marker)
        env.pop("QT_LOGGING_RULES", None)
        if not env.get("DISPLAY"):
            env["QT_QPA_PLATFORM"] = "offscreen"
        platform = env.get("QT_QPA_PLATFORM") or "xcb on " + env["DISPLAY"]
        figures = {name: [] for name in programs}
        for command, cwd in programs.values():
            start_up(command, cwd, env)  # warm the caches
        for _ in range(runs):
            for name, (command, cwd) in programs.items():
                figures[name].append(start_up(command, cwd, env))

    def median(name, column):
        return statistics.median(run[column] for run in figures[name])

    zam_ms, hello_ms = median("zam", 0) * 1e3, median("hello", 0) * 1e3
    zam_rss, hello_rss = median("zam", 1) / 1024, median("hello", 1) / 1024
    zam_own, hello_own = median("zam", 2) / 1024, median("hello", 2) / 1024
    time_ratio, memory_ratio = zam_ms / hello_ms, zam_rss / hello_rss
    print(f"start-up to the first painted frame ({platform}, median of {runs}):"
          f" installed zam {zam_ms:.1f} ms, Qt hello-world window {hello_ms:.1f} ms"
          f" (+{zam_ms - hello_ms:.1f} ms), ratio {time_ratio:.2f} {verdict(time_ratio, TIME_LIMIT)}")
    print(f"idle memory, resident: zam {zam_rss:.1f} MiB, hello {hello_rss:.1f} MiB"
          f" (+{zam_rss - hello_rss:.1f} MiB), ratio {memory_ratio:.2f}"
          f" {verdict(memory_ratio, MEMORY_LIMIT)}; private: zam {zam_own:.1f} MiB,"
          f" hello {hello_own:.1f} MiB (+{zam_own - hello_own:.1f} MiB)")
    if earlier:
        old_ms, old_rss = median("earlier zam", 0) * 1e3, median("earlier zam", 1) / 1024
        print(f"earlier build in the same runs: zam {old_ms:.1f} ms, ratio {old_ms / hello_ms:.2f}"
              f" (+{old_ms - hello_ms:.1f} ms); resident {old_rss:.1f} MiB,"
              f" ratio {old_rss / hello_rss:.2f}")
    return 0 if time_ratio <= TIME_LIMIT and memory_ratio <= MEMORY_LIMIT else 1


if __name__ == "__main__":
    sys.exit(main())
