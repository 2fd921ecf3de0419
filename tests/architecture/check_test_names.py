#!/usr/bin/env python3
"""Fails when a GoogleTest executable lists a test whose parameter it prints
as raw memory ("N-byte object <...>"): a parameterised suite without a
PrintTo for its case type, whose CTest names then change from build to
build.

Usage: check_test_names.py EXECUTABLE..."""

import subprocess
import sys

MARK = "byte object"


def unnamed_cases(listing):
    """The lines of a --gtest_list_tests listing that print raw bytes."""
    return [line.strip() for line in listing.splitlines() if MARK in line]


def main(executables):
    found = 0
    for exe in executables:
        listing = subprocess.run([exe, "--gtest_list_tests"], check=True,
                                 capture_output=True, text=True, errors="replace").stdout
        for line in unnamed_cases(listing):
            print(f"{exe}: {line}")
            found += 1
    if found:
        print(f"{found} test(s) print their parameter as bytes: give the case type a PrintTo")
        return 1
    print(f"test names: {len(executables)} executables, no parameter printed as bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
