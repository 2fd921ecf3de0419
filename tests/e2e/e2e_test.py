#!/usr/bin/env python3
"""Drives the real program in an X session as a user would.

Started by run_e2e.sh inside Xvfb and a private D-Bus session with the
accessibility bus: keys and clicks go through xdotool, and what the window
shows is read back through its accessibility interface. Usage:
    e2e_test.py ZAM_BINARY WORK_FOLDER
"""

import os
import subprocess
import sys
import time

import pyatspi

ZAM, WORK = sys.argv[1], sys.argv[2]
PROGRAM = [
    "001 1 001 1 R",
    "001 + 002 1 R",
    "002 1 002 1 R",
    "002 - 003 - L",
    "003 1 000 - N",
]
TAPE_INPUT = "11+1"


def fail(message):
    shot = os.path.join(WORK, "e2e-failure.png")
    subprocess.run(["import", "-window", "root", shot], check=False)
    print(f"FAIL: {message} (screenshot: {shot})")
    sys.exit(1)


def wait_for(what, condition, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            value = condition()
            if value:
                return value
        except Exception:  # the tree may change under us while it settles
            pass
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Zam":
            return app
    return None


def find(root, role, name):
    def match(node):
        return node is not None and node.getRoleName() == role and node.name == name
    return pyatspi.findDescendant(root, match, True)


def find_all(root, role):
    return pyatspi.findAllDescendants(root, lambda n: n is not None and n.getRoleName() == role)


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2))
    xdotool("click", "1")
    time.sleep(0.2)


def type_line(text):
    xdotool("type", "--delay", "20", text)
    xdotool("key", "Return")


def cells(app):
    labels = [n for n in find_all(app, "label") if n.description.startswith("cella ")]
    labels.sort(key=lambda n: int(n.description.split()[1]))
    return [n.name for n in labels]


def choose_menu_item(app, menu, item):
    click(wait_for(f"menu {menu}", lambda: find(app, "menu item", menu)))
    click(wait_for(f"menu item {item}", lambda: find(app, "menu item", item)))


def main():
    # The file dialog's accessible table talks a lot; its warnings are not ours.
    env = dict(os.environ, QT_LOGGING_RULES="default.warning=false")
    zam = subprocess.Popen([ZAM], cwd=WORK, env=env)
    app = wait_for("the window on the accessibility bus", find_app)
    editor = wait_for("the editor", lambda: find(app, "text", "Immetti istruzioni macchina qui"))
    counter = wait_for("the counter", lambda: find(app, "label", "N° Transizioni:"))

    click(editor)
    for line in PROGRAM:
        type_line(line)
    type_line(TAPE_INPUT)
    wait_for("the typed program", lambda: editor.queryText().characterCount >= 75)

    # "Load Type" puts the Start/Stop button back to "Start".
    for caption in ("Load Prog", "Load Type", "Start"):
        click(wait_for(f"the button {caption}", lambda: find(app, "push button", caption)))
    wait_for("the end of the run", lambda: counter.name == "N° Transizioni: 6", seconds=20)
    shown = cells(app)
    if len(shown) != 41:
        fail(f"expected 41 tape cells, found {len(shown)}")
    if shown[17:21] != ["1", "1", "1", "-"]:
        fail(f"tape cells 17-20 show {shown[17:21]}, expected 1 1 1 -")
    if find(app, "push button", "Stop") is None:
        fail("the Start/Stop button should read Stop after the run")

    target = os.path.join(WORK, "adder.zam")
    choose_menu_item(app, "File", "Save")
    wait_for("the save dialog", lambda: [w for w in app if w is not None and w.getRoleName() == "dialog"])
    time.sleep(0.5)
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "10", target)
    xdotool("key", "Return")
    wait_for("the saved file", lambda: os.path.exists(target))
    expected = ("\r\n".join(PROGRAM + [TAPE_INPUT, ""]) + "\r\n").encode("cp1252")
    saved = wait_for("the whole file", lambda: open(target, "rb").read() == expected and expected)
    if not saved:
        fail("saved file differs")

    choose_menu_item(app, "Opzioni", "End")
    try:
        zam.wait(timeout=10)
    except subprocess.TimeoutExpired:
        zam.kill()
        fail("the program did not exit after End")
    print("e2e: typed, loaded, ran 6 transitions, saved and ended: ok")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except SystemExit:
        raise
    except Exception as error:  # any surprise still leaves a screenshot
        fail(f"{type(error).__name__}: {error}")
