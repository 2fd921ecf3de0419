#!/usr/bin/env python3
"""Every --help of zam-run, byte for byte as in data/help/:

    python3 help_texts_test.py ZAM_RUN          # the test: exit 1 on a difference
    python3 help_texts_test.py ZAM_RUN --write  # after a change meant to show

The texts are built from constants and shared files (the step limits, the
exit statuses, the universal machines' facts, the cases format); this test
keeps a change of how they are built from changing what a user reads."""

import difflib
import os
import subprocess
import sys

HELP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "help")
COMMANDS = ("", "run", "test", "trace", "check", "dot", "encode", "universal")


def help_text(zam_run, command):
    args = [zam_run] + ([command] if command else []) + ["--help"]
    r = subprocess.run(args, capture_output=True, timeout=60,
                       env=dict(os.environ, NO_COLOR="1"))
    if r.returncode != 0:
        raise AssertionError(f"{args}: exit status {r.returncode}: {r.stderr!r}")
    return r.stdout


def main():
    zam_run, write = sys.argv[1], "--write" in sys.argv[2:]
    differing = []
    for command in COMMANDS:
        path = os.path.join(HELP, (command or "zam-run") + ".txt")
        text = help_text(zam_run, command)
        if write:
            with open(path, "wb") as f:
                f.write(text)
            continue
        with open(path, "rb") as f:
            expected = f.read()
        if text != expected:
            differing.append(command or "zam-run")
            sys.stderr.writelines(difflib.unified_diff(
                expected.decode().splitlines(True), text.decode().splitlines(True),
                path, "zam-run " + command + " --help"))
    if differing:
        print("--help differs: " + ", ".join(differing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
