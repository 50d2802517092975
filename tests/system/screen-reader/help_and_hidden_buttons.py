"""The program as a screen reader finds it on the AT-SPI bus: the help window's text reads as
its nineteen lines, and pressing a hidden button, through whatever action it offers or none,
changes nothing in the main window.

Run under with-accessibility-bus, with Debian's own python3 (pyatspi), given the program."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from help_text import HELP_LINES

PATIENCE_S = 20
MAIN_TITLE = " ポルテミカ"
HELP_TITLE = " ポルテミカ＿ヘルプ（設問と操作方法）"
HIDDEN_TRIAL_BUTTON = "コインが止まる"



def wait_for(what, find):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what} not found within {PATIENCE_S} s")


def nodes(root):
    yield root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        frame = app.getChildAtIndex(i)
        if frame is not None and frame.name == title and frame.childCount > 0:
            return frame
    return None


def states(node):
    return sorted(pyatspi.stateToString(s) for s in node.getState().getStates())


def picture(frame):
    """What a listener can learn of a window: every node's role, name, description, states."""
    return [(n.getRoleName(), n.name, n.description, states(n)) for n in nodes(frame)]


def is_shown(node):
    state = node.getState()
    return state.contains(pyatspi.STATE_VISIBLE) and state.contains(pyatspi.STATE_SHOWING)


def press(node):
    """Every action the node offers, then the first action whatever it offers."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return
    for i in range(action.nActions):
        action.doAction(i)
    try:
        action.doAction(0)
    except Exception:  # a bridge may refuse an action that is not there
        pass


def button(frame, name):
    for node in nodes(frame):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            return node
    return None


def check_hidden_buttons(main):
    before = picture(main)
    cells = [n for n in nodes(main) if n.getRole() == pyatspi.ROLE_TABLE_CELL]
    if len(cells) != 8 or any(c.name for c in cells):
        sys.exit(f"FAIL: expected eight empty count and share cells, found {len(cells)}")
    hidden = [n for n in nodes(main) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
              and not is_shown(n)]
    if HIDDEN_TRIAL_BUTTON not in [n.name for n in hidden]:
        sys.exit(f"FAIL: the hidden trial button is not in the tree as hidden: {hidden}")
    for node in hidden:
        press(node)
    time.sleep(1)  # longer than Qt's shown click takes to deliver a press
    after = picture(main)
    if after != before:
        changed = [(b, a) for b, a in zip(before, after) if a != b]
        sys.exit(f"FAIL: pressing the hidden buttons changed the main window: {changed}")
    print(f"ok: pressed {len(hidden)} hidden button(s), nothing changed")


def check_table_headings(main):
    """The count and share cells' headings as a screen reader asks for them through the bus."""
    tables = [n for n in nodes(main) if n.getRole() == pyatspi.ROLE_TABLE]
    if len(tables) != 1:
        sys.exit(f"FAIL: expected one table in the main window, found {len(tables)}")
    table = tables[0].queryTable()
    rows = [table.getRowHeader(row).name for row in range(table.nRows)]
    columns = [table.getColumnHeader(column).name for column in range(table.nColumns)]
    if rows != ["度　数", "確　率"] or columns != ["表・表", "表・裏", "裏・表", "裏・裏"]:
        sys.exit(f"FAIL: the table's headings are {rows} and {columns}")
    print(f"ok: the table's headings are {rows} and {columns}")


def check_help_text(app, main):
    press(button(main, "HELP"))
    frame = wait_for("the help window", lambda: window(app, HELP_TITLE))

    def canvas():
        for node in nodes(frame):
            try:
                if node.queryText().characterCount > 0:
                    return node
            except NotImplementedError:
                pass
        return None

    text = wait_for("the help text", canvas).queryText()
    lines = text.getText(0, -1).split("\n")
    if lines != HELP_LINES:
        sys.exit(f"FAIL: the help text reads\n{lines}\ninstead of\n{HELP_LINES}")
    print("ok: the help window reads its 19 lines")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        process = subprocess.Popen([program], cwd=folder)
        try:
            app = wait_for("the program on the accessibility bus",
                           lambda: application(process.pid))
            main_window = wait_for("the main window", lambda: window(app, MAIN_TITLE))
            wait_for("the main window's buttons", lambda: button(main_window, "HELP"))
            check_hidden_buttons(main_window)
            check_table_headings(main_window)
            check_help_text(app, main_window)
        finally:
            process.terminate()
            process.wait(timeout=PATIENCE_S)


if __name__ == "__main__":
    main()
