#!/usr/bin/env python3
"""Writes the universal machines shipped in resources/examples from their
descriptions in this folder, and their facts in resources/universal_facts.txt,
or with --check says whether the committed files are what the descriptions
write (exit 1 when one is not). The examples in the machines' notes are run by
a built zam-run, so that their counts come from the program's own run.

    scripts/universal/generate.py build/src/zamrun/zam-run           # rewrite the files
    scripts/universal/generate.py build/src/zamrun/zam-run --check   # the test's call
"""
import argparse
import importlib
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
RESOURCES = HERE.parent.parent / "resources"
EXAMPLES = RESOURCES / "examples"
FACTS = RESOURCES / "universal_facts.txt"
STEP_LIMIT = 10_000_000  # far more than the examples take

# Each description module has a function write(run) returning the whole file
# and a dict of its facts.
MACHINES = {  # module name -> file name
    "binary": "universale_binaria.zam",
    "unary": "universale_unaria.zam",
}

FACTS_HEADER = """\
# The facts of the universal machines in examples/, written with them by
# scripts/universal/generate.py: not to be edited by hand. zam-run's checks,
# its universal command and help, and the tests take them from here; CMake
# compiles them in as resources/universal_facts.h. One fact a line: a name,
# a blank, its value.
"""


def runner(zam_run):
    """run(text, tape, qinit, qend, blank): the program file's text run by
    zam-run from the tape input to its final state; its count of transitions
    and its tape."""
    def run(text, tape, qinit, qend, blank):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "program.zam"
            path.write_bytes(text.encode("cp1252"))
            r = subprocess.run([zam_run, "run", str(path), "--tape", tape, "--qinit", qinit,
                                "--qend", qend, "--blank", blank, "--max-steps",
                                str(STEP_LIMIT), "--format", "json"],
                               capture_output=True, check=True)
        result = json.loads(r.stdout)
        if result["end"] != "final":
            raise RuntimeError(f"the run on {tape} ended {result['end']}, not in {qend}")
        return result["transitions"], result["tape"]
    return run


def facts_text(facts):
    return FACTS_HEADER + "".join(f"{name} {value}\n" for name, value in facts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zam_run", help="the built zam-run")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    sys.path.insert(0, str(HERE))
    run = runner(args.zam_run)
    outputs = {}
    facts = []
    for module_name, file_name in MACHINES.items():
        text, module_facts = importlib.import_module(module_name).write(run)
        outputs[EXAMPLES / file_name] = text.encode("cp1252")
        facts += [(f"{module_name}_{name}", value) for name, value in module_facts.items()]
    outputs[FACTS] = facts_text(sorted(facts)).encode("utf-8")
    stale = []
    for path, data in outputs.items():
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
    if stale:
        print("not what the descriptions write: " + ", ".join(stale) +
              " (run scripts/universal/generate.py ZAM_RUN)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
