#!/usr/bin/env python3
"""Checks every #include of src/ against the layers of the program.

Usage: check_layers.py SRC_DIR

Prints one line FILE:LINE: REASON for each include that breaks the layering
and exits 1; exits 0 when there is none.
"""

import pathlib
import re
import sys

# The core that zam-run builds on.
CORE = {"encoders", "charset", "machine"}

# The rooms of zam-run (folders of src/zamrun/), each with the rooms it builds
# on: common at the bottom; run and inspect on it; cases on run and inspect
# (a failed case's reason points at what check says); universal on run and
# inspect. main.cpp, at the top of src/zamrun/, gathers them all.
ZAMRUN_ROOMS = {
    "common": set(),
    "run": {"common"},
    "inspect": {"common"},
    "cases": {"run", "inspect", "common"},
    "universal": {"inspect", "run", "common"},
    "interchange": {"inspect", "common"},
}


def zamrun_room(room):
    """The component of a room of zam-run."""
    return f"zamrun/{room}"


# The components a component's files may include. A component is a folder of
# src/, except that the QString edge of the character set (charset/qt_*) is a
# component of its own above the Qt-free rule, and that each room of zam-run
# is one. platform, the operating system's file work, is a floor of its own
# that only files and zam-run stand on.
ALLOWED = {
    "platform": {"platform"},
    "machine": {"machine"},
    "charset": {"charset", "machine"},
    "encoders": {"encoders", "machine"},
    "frontend_rules": {"frontend_rules", "encoders", "charset", "machine"},
    "zamrun": {"zamrun", *map(zamrun_room, ZAMRUN_ROOMS), *CORE, "platform"},
    **{
        zamrun_room(room): {zamrun_room(room), *map(zamrun_room, below), *CORE, "platform"}
        for room, below in ZAMRUN_ROOMS.items()
    },
    "charset_qt": {"charset_qt", "charset", "machine"},
    "files": {"files", "frontend_rules", "encoders", "charset_qt", "charset", "machine", "platform"},
    "window": {"window", "files", "frontend_rules", "encoders", "charset_qt", "charset", "machine"},
    "app": {
        "app", "window", "files", "frontend_rules", "encoders", "charset_qt", "charset", "machine"
    },
    # The web page's bridge to the core: on the Qt-free libraries only, and
    # nothing builds on it.
    "web": {"web", "frontend_rules", "encoders", "charset", "machine"},
}

# The components that the command-line program and the web page build on,
# and they themselves: no Qt.
QT_FREE = {
    "platform", "machine", "charset", "encoders", "frontend_rules", "zamrun", "web",
    *map(zamrun_room, ZAMRUN_ROOMS),
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*|qt[a-z0-9_]*)(/|$)")


def component(path):
    """The component of a path relative to src/ ("charset/qt_charset.h",
    "zamrun/cases/case_runner.h")."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2:
        return None
    if parts[0] == "charset" and parts[-1].startswith("qt_"):
        return "charset_qt"
    if parts[0] == "zamrun" and len(parts) > 2:
        return zamrun_room(parts[1])
    return parts[0]


def included_component(src, including, name, quoted):
    """The component of src/ that an include names, or None for one outside.

    A quoted include is looked up beside the including file first, as the
    compiler does; then, as every include, from src/.
    """
    candidates = []
    if quoted:
        candidates.append(including.parent / name)
    candidates.append(src / name)
    for candidate in candidates:
        resolved = pathlib.Path(candidate).resolve()
        if resolved.is_file() and resolved.is_relative_to(src):
            return component(resolved.relative_to(src).as_posix())
    # A header that does not exist yet still names its component by its folder.
    first = pathlib.PurePosixPath(name).parts[0]
    if len(pathlib.PurePosixPath(name).parts) > 1 and first in ALLOWED:
        return component(name)
    return None


def violations(src):
    """Every include of src/ that breaks the layering, in file and line order."""
    src = pathlib.Path(src).resolve()
    found = []
    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES):
        relative = path.relative_to(src).as_posix()
        own = component(relative)
        if own not in ALLOWED:
            found.append(f"src/{relative}:1: its folder has no place in the layers")
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, name = match.group(1) == '"', match.group(2)
            where = f"src/{relative}:{number}"
            if own in QT_FREE and not quoted and QT_HEADER.match(name):
                found.append(f"{where}: {own} is Qt-free but includes <{name}>")
                continue
            target = included_component(src, path, name, quoted)
            if target is not None and target not in ALLOWED[own]:
                found.append(f"{where}: {own} may not include {name} ({target})")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = pathlib.Path(argv[1])
    if not src.is_dir():
        print(f"{src}: no such folder", file=sys.stderr)
        return 2
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the layers")
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
