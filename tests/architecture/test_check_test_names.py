#!/usr/bin/env python3
"""The test-name check on listings: a case printed as bytes is found, named
cases pass, and an executable that prints one fails the check."""

import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_test_names  # noqa: E402

NAMED = """Cases/EngineAgainstStart.
  SameCountStateAndTape/unary_adder  # GetParam() = unary adder
Engine.
  StopFlagEndsARun
"""
UNNAMED = """Counts/BusyDelayTest.
  LastsItsCountsShareOfTime/1counts_1nsTick  # GetParam() = 16-byte object <01-00 00-00>
"""


class CheckTestNames(unittest.TestCase):
    def test_named_cases_pass(self):
        self.assertEqual(check_test_names.unnamed_cases(NAMED), [])

    def test_a_case_printed_as_bytes_is_found(self):
        self.assertEqual(check_test_names.unnamed_cases(NAMED + UNNAMED),
                         ["LastsItsCountsShareOfTime/1counts_1nsTick  "
                          "# GetParam() = 16-byte object <01-00 00-00>"])

    def test_an_executable_listing_one_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            exe = pathlib.Path(folder) / "fake_tests"
            exe.write_text("#!/bin/sh\ncat <<'LIST'\n" + NAMED + UNNAMED + "LIST\n")
            os.chmod(exe, 0o755)
            self.assertEqual(check_test_names.main([str(exe)]), 1)
            exe.write_text("#!/bin/sh\ncat <<'LIST'\n" + NAMED + "LIST\n")
            self.assertEqual(check_test_names.main([str(exe)]), 0)


if __name__ == "__main__":
    unittest.main()
