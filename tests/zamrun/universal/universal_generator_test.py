#!/usr/bin/env python3
"""The description of a machine that scripts/universal/ writes a file from:
mistakes of a description are errors of the generator, not a file that runs
into empty entries. python3 universal_generator_test.py SCRIPTS_UNIVERSAL"""

import sys

sys.path.insert(0, sys.argv[1])
from zam_machine import Machine, MachineError  # noqa: E402


def machine():
    m = Machine(start="inizio", halt="fine", start_number=0, halt_number=28)
    m.rule("inizio", "1", "cerca", move="R")
    return m


def main():
    m = machine()
    m.rule("cerca", "1", "fine")
    lines = m.lines()  # the halt state needs no rules
    assert lines == ["000 1 001 1 R", "001 1 028 1 -"], lines

    m = machine()
    m.rule("cerca", "1", "perso")
    try:
        m.lines()
    except MachineError as e:
        assert "perso" in str(e), e
    else:
        raise AssertionError("a state named but given no rules was written")

    m = machine()
    m.name("vuoto")
    m.rule("cerca", "1", "fine")
    try:
        m.program_text(notes=[])
    except MachineError as e:
        assert "vuoto" in str(e), e
    else:
        raise AssertionError("a state named ahead of rules it never got was written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
