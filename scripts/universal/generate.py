#!/usr/bin/env python3
"""Writes the universal machines shipped in resources/examples from their
descriptions in this folder, or with --check says whether the committed files
are what the descriptions write (exit 1 when one is not).

    scripts/universal/generate.py           # rewrite the files
    scripts/universal/generate.py --check   # the test's call
"""
import argparse
import importlib
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = HERE.parent.parent / "resources" / "examples"

# Each description module has a function text() returning the whole file.
MACHINES = {  # module name -> file name
    "binary": "universale_binaria.zam",
    "unary": "universale_unaria.zam",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    sys.path.insert(0, str(HERE))
    stale = []
    for module_name, file_name in MACHINES.items():
        text = importlib.import_module(module_name).text()
        path = EXAMPLES / file_name
        data = text.encode("cp1252")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(file_name)
        else:
            path.write_bytes(data)
    if stale:
        print("not what the descriptions write: " + ", ".join(stale) +
              " (run scripts/universal/generate.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
