#!/usr/bin/python3
"""A screen reader's way through the app, over the desktop's accessibility bus (AT-SPI).

Run inside its own D-Bus session (dbus-run-session); starts Xvfb and the app given as the
first argument (tests/e2e/atspi_app.cpp: the real frame, signed in as the demo student of the
local stack), then uses nothing but the bus: it finds the bottom bar's page tabs and the home
page's tiles by name and role, moves the focus to a tile below the fold and checks that it
scrolled into view, presses the SGPA calculator's tile through its action, chooses a semester
through the drop-down's open list, fills the grades, presses "Calculate SGPA" and reads the
result from the gauge's description and value.

Exit status 77 (skipped) when the bus libraries are missing; scripts/lib/deps.sh installs them.
"""

import os
import subprocess
import sys
import tempfile
import time
import warnings

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as missing:
    print(f"skipped: no AT-SPI bindings ({missing})")
    sys.exit(77)

# get_action_name is the binding's only way to the names; it warns of a rename.
warnings.filterwarnings("ignore", category=DeprecationWarning)

ANSWER_S = 20
APP_NAME = "Zenmark"


class JourneyFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailed(message)


def wait_for(what, find, timeout=ANSWER_S):
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except gi.repository.GLib.Error:
            found = None  # a node went away while we looked; look again
        if found:
            return found
        if time.monotonic() > deadline:
            raise JourneyFailed(f"timed out waiting for {what}")
        time.sleep(0.1)


# ---- the tree -------------------------------------------------------------------------------


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def descendants(node):
    """Every showing node under node, depth first, in reading order."""
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None or not showing(child):
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None, prefix=None):
    for node in descendants(root):
        if node.get_role() != role:
            continue
        node_name = node.get_name()
        if name is not None and node_name != name:
            continue
        if prefix is not None and not node_name.startswith(prefix):
            continue
        return node
    return None


def find_all(root, role, prefix):
    return [n for n in descendants(root) if n.get_role() == role and n.get_name().startswith(prefix)]


def rows_of(listed):
    rows = []
    for i in range(listed.get_child_count()):
        row = listed.get_child_at_index(i)
        rows.append((row.get_name(), row.get_role_name(), showing(row)) if row else None)
    return rows


def the_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APP_NAME:
            return app
    return None


def window_of(app):
    return app.get_child_at_index(0) if app.get_child_count() else None


# ---- what a reader does ---------------------------------------------------------------------


def action_names(node):
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def press(node):
    names = action_names(node)
    check("Press" in names, f"{node.get_name()!r} has no press action, only {names}")
    node.do_action(names.index("Press"))


def extents(node):
    return node.get_extents(Atspi.CoordType.SCREEN)


def inside(inner, outer):
    return (
        inner.x >= outer.x
        and inner.y >= outer.y
        and inner.x + inner.width <= outer.x + outer.width
        and inner.y + inner.height <= outer.y + outer.height
    )


def journey(window):
    # The bottom bar: three page tabs, Home reachable through its press action.
    home_tab = wait_for("the Home tab", lambda: find(window, Atspi.Role.PAGE_TAB, "Home"))
    for tab in ("Profile", "Results"):
        check(find(window, Atspi.Role.PAGE_TAB, tab), f"no page tab {tab!r}")
    press(home_tab)
    wait_for("Home to be the selected tab",
             lambda: home_tab.get_state_set().contains(Atspi.StateType.SELECTED))

    # The tiles are push buttons with a press action.
    tiles = ["SGPA Calculator", "CGPA Calculator", "Search Results", "Colleges", "Departments",
             "Students", "Semesters", "Subjects", "Gender Ratio"]
    found = {t: wait_for(f"the tile {t!r}", lambda t=t: find(window, Atspi.Role.PUSH_BUTTON, t))
             for t in tiles}
    for tile, node in found.items():
        check("Press" in action_names(node), f"tile {tile!r} cannot be pressed")

    # Focus moved by the reader brings a tile below the fold into view.
    gender = found["Gender Ratio"]
    check(gender.grab_focus(), "grab-focus on 'Gender Ratio' refused")
    wait_for("'Gender Ratio' to scroll into the window",
             lambda: inside(extents(gender), extents(window)))

    press(found["SGPA Calculator"])
    semester = wait_for("the Semester drop-down",
                        lambda: find(window, Atspi.Role.COMBO_BOX, "Semester"))
    field = extents(semester)
    check(field.height <= 60, f"the drop-down reports {field.width}x{field.height}, not its field")

    # A drop-down row, chosen through the open list.
    press(semester)
    listed = wait_for("the open list", lambda: find(window, Atspi.Role.LIST))
    row = wait_for(f"the row 'Semester 1' among {rows_of(listed)}",
                   lambda: find(listed, Atspi.Role.LIST_ITEM, "Semester 1"))
    press(row)

    grades = wait_for("the grade fields", lambda: find_all(window, Atspi.Role.TEXT, "Grade for ")
                      or find_all(window, Atspi.Role.ENTRY, "Grade for "))
    for grade in grades:
        check(grade.grab_focus(), f"grab-focus on {grade.get_name()!r} refused")
        check(grade.set_text_contents("9"), f"{grade.get_name()!r} refused the text")
    calculate = find(window, Atspi.Role.PUSH_BUTTON, "Calculate SGPA")
    check(calculate, "no 'Calculate SGPA' button")
    check(calculate.grab_focus(), "grab-focus on 'Calculate SGPA' refused")  # leaves the last field
    press(calculate)

    gauge = wait_for("the SGPA gauge", lambda: find(window, Atspi.Role.CHART, "SGPA"))
    wait_for("the gauge to say the result",
             lambda: gauge.get_description() == "SGPA 9.00 out of 10")
    check(abs(gauge.get_current_value() - 9.0) < 1e-9, "the gauge's value is not 9")


def save_screen(display):
    """The screen as the journey left it, for a look (ZENMARK_TEST_OUTPUT, when set)."""
    folder = os.environ.get("ZENMARK_TEST_OUTPUT")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["import", "-display", display, "-window", "root",
                    os.path.join(folder, "atspi_journey.png")], check=False,
                   stderr=subprocess.DEVNULL)


def main():
    app_binary = sys.argv[1]
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "xcb"
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env.pop("QT_ACCESSIBILITY", None)

    with tempfile.TemporaryFile() as display_file:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(display_file.fileno()), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"], pass_fds=(display_file.fileno(),), stderr=subprocess.DEVNULL)
        try:
            def display():
                display_file.seek(0)
                return display_file.read().decode().strip()
            number = wait_for("Xvfb", display, timeout=10)
            env["DISPLAY"] = ":" + number
            os.environ["DISPLAY"] = env["DISPLAY"]
            app = subprocess.Popen([app_binary], env=env, stdout=subprocess.PIPE, text=True)
            try:
                check(app.stdout.readline().strip() == "ready", "the app did not start")
                app_node = wait_for("the app on the accessibility bus", the_app)
                window = wait_for("its window", lambda: window_of(app_node))
                try:
                    journey(window)
                finally:
                    save_screen(env["DISPLAY"])
            finally:
                app.terminate()
                try:
                    app.wait(10)
                except subprocess.TimeoutExpired:
                    app.kill()
        finally:
            xvfb.terminate()
            xvfb.wait(10)
    print("the journey over the accessibility bus passed")


if __name__ == "__main__":
    try:
        main()
    except JourneyFailed as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
