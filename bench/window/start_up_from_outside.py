#!/usr/bin/env python3
"""Start-up of the installed zam, timed from outside: from starting the
process to its first painted frame, against a Qt hello-world window started
the same way, the two interleaved.

Usage: bench/window/start_up_from_outside.py [BUILD] [RUNS]

The build is installed into a scratch prefix first, and zam is started from
its share/zam folder, as the desktop entry starts it. The first painted frame
is the first flush of a top-level window's backing store, which Qt reports
on standard error when its qt.widgets.painting logging is on (both programs
pay for the same logging). On DISPLAY's X server when DISPLAY is set, else
on Qt's offscreen platform. Prints the medians and their ratio; exits 1 when
the ratio is over its limit."""
import os
import selectors
import statistics
import subprocess
import sys
import tempfile
import time

LIMIT = 3.0
FIRST_FRAME = b"qt.widgets.painting: Flushing top level"


def first_frame_seconds(command, cwd, env):
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seen = b""
    with selectors.DefaultSelector() as sel:
        sel.register(child.stderr, selectors.EVENT_READ)
        deadline = start + 30
        while FIRST_FRAME not in seen:
            left = deadline - time.perf_counter()
            if left <= 0 or not sel.select(left):
                child.kill()
                child.wait()
                raise RuntimeError(f"{command[0]} painted nothing within 30 s")
            chunk = os.read(child.stderr.fileno(), 65536)
            if not chunk:
                raise RuntimeError(f"{command[0]} ended before it painted")
            # Only the tail can hold the start of a line cut between reads.
            seen = seen[-len(FIRST_FRAME):] + chunk
    elapsed = time.perf_counter() - start
    child.kill()
    child.wait()
    return elapsed


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    hello = os.path.join(build, "bench", "window", "zam_bench_hello_window")
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        zam = os.path.join(prefix, "bin", "zam")
        share = os.path.join(prefix, "share", "zam")
        env = dict(os.environ, QT_LOGGING_RULES="qt.widgets.painting=true")
        if not env.get("DISPLAY"):
            env["QT_QPA_PLATFORM"] = "offscreen"
        platform = env.get("QT_QPA_PLATFORM") or "xcb on " + env["DISPLAY"]
        times = {"zam": [], "hello": []}
        for name, command in (("zam", [zam]), ("hello", [hello])):
            first_frame_seconds(command, share, env)  # warm the caches
        for _ in range(runs):
            times["zam"].append(first_frame_seconds([zam], share, env))
            times["hello"].append(first_frame_seconds([hello], share, env))
    zam_ms = statistics.median(times["zam"]) * 1e3
    hello_ms = statistics.median(times["hello"]) * 1e3
    ratio = zam_ms / hello_ms
    print(f"start-up to the first painted frame ({platform}, median of {runs}):"
          f" installed zam {zam_ms:.1f} ms, Qt hello-world window {hello_ms:.1f} ms,"
          f" ratio {ratio:.2f} (limit {LIMIT:.1f}) {'ok' if ratio <= LIMIT else 'OVER'}")
    return 0 if ratio <= LIMIT else 1


if __name__ == "__main__":
    sys.exit(main())
