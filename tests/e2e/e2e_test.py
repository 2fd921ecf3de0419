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


# Every wait is for a condition; the limit only ends a wait for one that a
# working program would long since have met, even on a loaded machine.
PATIENCE = 120.0


# The program under test, once started; it must not end before it is told to.
program = None


def wait_for(what, condition, seconds=PATIENCE, seen=None):
    """The condition's first true value; seen() tells what stood instead."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if program is not None and program.poll() is not None:
            fail(f"the program ended with status {program.returncode} while waiting for {what}")
        try:
            value = condition()
            if value:
                return value
        except Exception:  # the tree may change under us while it settles
            pass
        time.sleep(0.1)
    found = ""
    if seen is not None:
        try:
            found = f" (found {seen()!r})"
        except Exception as error:
            found = f" (found nothing: {error})"
    fail(f"timed out waiting for {what}{found}")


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


def has_state(node, state):
    return node.getState().contains(state)


def on_screen_extents(node):
    """Where the node stands once it is shown and laid out, else None."""
    if not (has_state(node, pyatspi.STATE_SHOWING) and has_state(node, pyatspi.STATE_SENSITIVE)):
        return None
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents if extents.width > 0 and extents.height > 0 else None


def click(what, node):
    """Clicks the node's middle once it is on screen and enabled; the caller
    waits for what the click does."""
    extents = wait_for(f"{what} on screen", lambda: on_screen_extents(node))
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2))
    xdotool("click", "1")


def text_of(node):
    return node.queryText().getText(0, -1)


def wait_for_focus(what, node):
    wait_for(f"{what} to have the focus", lambda: has_state(node, pyatspi.STATE_FOCUSED))


def type_line(text):
    xdotool("type", "--delay", "20", text)
    xdotool("key", "Return")


def cells(app):
    labels = [n for n in find_all(app, "label") if n.description.startswith("cella ")]
    labels.sort(key=lambda n: int(n.description.split()[1]))
    return [n.name for n in labels]


def choose_menu_item(app, menu, item):
    click(f"menu {menu}", wait_for(f"menu {menu}", lambda: find(app, "menu item", menu)))
    # The item is in the tree before its menu opens; click waits until it shows.
    click(f"menu item {item}", wait_for(f"menu item {item}", lambda: find(app, "menu item", item)))


def main():
    # The file dialog's accessible table talks a lot; its warnings are not ours.
    env = dict(os.environ, QT_LOGGING_RULES="default.warning=false")
    global program
    zam = program = subprocess.Popen([ZAM], cwd=WORK, env=env)
    app = wait_for("the window on the accessibility bus", find_app)
    editor = wait_for("the editor", lambda: find(app, "text", "Immetti istruzioni macchina qui"))
    counter = wait_for("the counter", lambda: find(app, "label", "N° Transizioni:"))

    click("the editor", editor)
    wait_for_focus("the editor", editor)
    for line in PROGRAM:
        type_line(line)
    type_line(TAPE_INPUT)
    typed = "\n".join(PROGRAM + [TAPE_INPUT, ""])
    wait_for("the typed program", lambda: text_of(editor) == typed, seen=lambda: text_of(editor))

    # The clicks reach the window in order; "Load Type" shows the input under
    # the head and puts the Start/Stop button back to "Start".
    for caption in ("Load Prog", "Load Type"):
        click(f"the button {caption}",
              wait_for(f"the button {caption}", lambda: find(app, "push button", caption)))
    wait_for("the loaded tape", lambda: cells(app)[20:24] == list(TAPE_INPUT),
             seen=lambda: cells(app))
    click("the button Start", wait_for("the button Start", lambda: find(app, "push button", "Start")))
    wait_for("the end of the run", lambda: counter.name == "N° Transizioni: 6",
             seen=lambda: counter.name)
    shown = cells(app)
    if len(shown) != 41:
        fail(f"expected 41 tape cells, found {len(shown)}")
    if shown[17:21] != ["1", "1", "1", "-"]:
        fail(f"tape cells 17-20 show {shown[17:21]}, expected 1 1 1 -")
    if find(app, "push button", "Stop") is None:
        fail("the Start/Stop button should read Stop after the run")

    target = os.path.join(WORK, "adder.zam")
    choose_menu_item(app, "File", "Save")
    dialog = wait_for("the save dialog", lambda: next(
        (w for w in app if w is not None and w.getRoleName() == "dialog"), None))
    name = wait_for("the file name field", lambda: find(dialog, "text", "Nome del file:"))
    # Keys go where the focus is: only once the field has it are they typed.
    wait_for_focus("the file name field", name)
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "10", target)
    wait_for("the typed file name", lambda: text_of(name) == target, seen=lambda: text_of(name))
    xdotool("key", "Return")
    expected = ("\r\n".join(PROGRAM + [TAPE_INPUT, ""]) + "\r\n").encode("cp1252")

    def saved():
        with open(target, "rb") as file:
            return file.read()

    # The file is written to a temporary one and renamed: it appears whole.
    wait_for("the saved file", lambda: os.path.exists(target))
    if saved() != expected:
        fail(f"the saved file holds {saved()!r}, expected {expected!r}")

    choose_menu_item(app, "Opzioni", "End")
    program = None  # from here on it is to end
    try:
        zam.wait(timeout=PATIENCE)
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
