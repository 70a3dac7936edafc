#!/usr/bin/python3
"""A screen reader's way through the whole app, over the desktop's accessibility bus (AT-SPI).

Run inside its own D-Bus session (dbus-run-session); starts Xvfb and the app given as the
first argument (tests/e2e/atspi_app.cpp: the real frame against the local stack's test
instance, on a first launch), then uses nothing but the bus to go the whole way a student
goes: the introduction, the identity with its three drop-downs (rows chosen through the open
list), the hall ticket digits typed as keys, sign-in (the fields filled through EditableText),
the profile's figures read from their descriptions, results down to a subject, a ranking page
with a filter change (after a tile below the fold, focused by the reader, scrolled into view),
both calculators with their results, a search, and logout. Alerts are heard as the bus
announces them: a node of the role alert that starts showing.

The stack's database is read only to know what to choose (the demo number's year, college and
department; another student to search for); the app itself is driven over the bus alone.
Exit status 77 (skipped) when the bus libraries are missing; scripts/lib/deps.sh installs them.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import warnings

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:
    print(f"skipped: no AT-SPI bindings ({missing})")
    sys.exit(77)

# get_action_name is the binding's only way to the names; it warns of a rename.
warnings.filterwarnings("ignore", category=DeprecationWarning)

ANSWER_S = 20
APP_NAME = "Zenmark"
DEMO_HTNO = "245019660101"
# The stack's fixture account of the demo student (tests' own stack, local only).
STUDENT_EMAIL = "student@valmora.test"
STUDENT_PASSWORD = "student-demo-pass"


TEXT_FIELD_ROLES = (Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT)


class JourneyFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailed(message)


def pump(seconds):
    """Lets the bus deliver the app's events (alerts) while the journey waits."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(what, find, timeout=ANSWER_S):
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except GLib.Error:
            found = None  # a node went away while we looked; look again
        if found:
            return found
        if time.monotonic() > deadline:
            raise JourneyFailed(f"timed out waiting for {what}")
        pump(0.1)


# ---- the stack (what to choose, never how) --------------------------------------------------


def query(sql):
    answer = subprocess.run(["psql", os.environ["ZENMARK_DEVSTACK_DB"], "-At", "-c", sql],
                            capture_output=True, text=True, timeout=20, check=True)
    return answer.stdout.strip()


def identity_of(prefix):
    """The year, college and department whose hall ticket prefix is `prefix`."""
    import json

    lists = json.loads(query("SELECT public.fetch_ycd()"))
    for year, colleges in lists.items():
        for college, departments in colleges.items():
            for department, code in departments.items():
                if code == prefix:
                    return year, college, department
    raise JourneyFailed(f"no year, college and department with the prefix {prefix}")


# ---- the tree -------------------------------------------------------------------------------


def states_of(node):
    return node.get_state_set()


def showing(node):
    return states_of(node).contains(Atspi.StateType.SHOWING)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def descendants(node):
    """Every showing node under node, depth first, in reading order."""
    for child in children(node):
        if not showing(child):
            continue
        yield child
        yield from descendants(child)


def matches(node, role, name, prefix, contains):
    if role is not None and node.get_role() != role:
        return False
    node_name = node.get_name()
    if name is not None and node_name != name:
        return False
    if prefix is not None and not node_name.startswith(prefix):
        return False
    return contains is None or contains in node_name


def find(root, role=None, name=None, prefix=None, contains=None):
    for node in descendants(root):
        if matches(node, role, name, prefix, contains):
            return node
    return None


def find_all(root, role=None, name=None, prefix=None, contains=None):
    return [n for n in descendants(root) if matches(n, role, name, prefix, contains)]


def dump(node, depth=0, out=None):
    """The showing tree as a reader's tool lists it: role, name and [description]."""
    lines = out if out is not None else []
    for child in [c for c in children(node) if showing(c)]:
        text = f"{'  ' * depth}{child.get_role_name()} {child.get_name()!r}"
        description = child.get_description()
        if description:
            text += f" [{description}]"
        lines.append(text)
        dump(child, depth + 1, lines)
    return lines


def the_app():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == APP_NAME:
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


def value_of(combo):
    """What a drop-down shows, as a reader hears it after its name."""
    if combo is None:
        return None
    return combo.get_text(0, -1)


def is_selected(node):
    return states_of(node).contains(Atspi.StateType.SELECTED)


def is_focused(node):
    return states_of(node).contains(Atspi.StateType.FOCUSED)


def type_keys(text):
    """Keys as the keyboard gives them, through the bus to whatever holds the focus."""
    for char in text:
        Atspi.generate_keyboard_event(ord(char), None, Atspi.KeySynthType.SYM)
        time.sleep(0.05)


def press_enter():
    Atspi.generate_keyboard_event(0xFF0D, None, Atspi.KeySynthType.SYM)  # XK_Return


def fill(field, text):
    """A field filled as a reader's tool fills it: the focus, then its editable text."""
    check(field.grab_focus(), f"grab-focus on {field.get_name()!r} refused")
    check(field.set_text_contents(text), f"{field.get_name()!r} refused the text")
    wait_for(f"{field.get_name()!r} to hold the text",
             lambda: field.get_text(0, -1) == text or field.get_role() == Atspi.Role.PASSWORD_TEXT)


class Alerts:
    """The alerts a reader hears: nodes of the role alert that start showing, as events."""

    def __init__(self):
        self.heard = []
        self._listener = Atspi.EventListener.new(self._on_showing)
        self._listener.register("object:state-changed:showing")

    def _on_showing(self, event):
        try:
            if event.detail1 == 1 and event.source.get_role() == Atspi.Role.ALERT:
                self.heard.append((event.source.get_name(), event.source.get_description()))
        except GLib.Error:
            pass  # gone again before we asked

    def wait(self, title, text=None):
        """Waits for the alert `title` (with the text `text`, when given) to be heard."""
        def heard():
            return any(name == title and (text is None or description == text)
                       for name, description in self.heard)
        wait_for(f"the alert {title!r} {text or ''} among {self.heard}", heard)


class Reader:
    """The window and what a reader does in it, by role and name."""

    def __init__(self, window):
        self.window = window
        self.alerts = Alerts()

    def wait(self, what, role=None, name=None, prefix=None, contains=None, timeout=ANSWER_S):
        return wait_for(what, lambda: find(self.window, role, name, prefix, contains), timeout)

    def page(self, title, timeout=ANSWER_S):
        """Waits for the page whose name (its title) is `title`."""
        return wait_for(f"the page {title!r}",
                        lambda: find(self.window, name=title, role=Atspi.Role.FILLER)
                        or find(self.window, name=title, role=Atspi.Role.PANEL), timeout)

    def button(self, name, within=None, timeout=ANSWER_S):
        root = within or self.window
        return wait_for(f"the button {name!r}",
                        lambda: find(root, Atspi.Role.PUSH_BUTTON, name), timeout)

    def press_button(self, name, within=None):
        press(self.button(name, within))

    def tab(self, name):
        tab = wait_for(f"the page tab {name!r}", lambda: find(self.window, Atspi.Role.PAGE_TAB, name))
        press(tab)
        wait_for(f"{name!r} to be the selected tab", lambda: is_selected(tab))

    def fields(self, name=None, prefix=None):
        """The text fields (a line edit is "text", a password "password text")."""
        return [n for n in find_all(self.window, name=name, prefix=prefix)
                if n.get_role() in TEXT_FIELD_ROLES]

    def field(self, name):
        return wait_for(f"the field {name!r}", lambda: next(iter(self.fields(name)), None))

    def figure(self, what, prefix):
        """A chart or gauge whose description starts with `prefix`: what a reader hears."""
        def described():
            for chart in find_all(self.window, Atspi.Role.CHART):
                if chart.get_description().startswith(prefix):
                    return chart
            return None
        return wait_for(what, described)

    def choose(self, combo_name, row_name=None, other_than=None):
        """Opens a drop-down by its press action and presses a row of its list: the row named
        `row_name`, or the first row that is not `other_than`. Returns the row's name."""
        combo = wait_for(f"the drop-down {combo_name!r}",
                         lambda: find(self.window, Atspi.Role.COMBO_BOX, combo_name))
        field = extents(combo)
        check(field.height <= 70, f"{combo_name!r} reports {field.width}x{field.height}, "
                                  "not its field")
        press(combo)
        wait_for(f"{combo_name!r} to expand",
                 lambda: states_of(combo).contains(Atspi.StateType.EXPANDED))
        listed = wait_for("the open list", lambda: find(self.window, Atspi.Role.LIST))

        def wanted():
            rows = [r for r in children(listed) if r.get_role() == Atspi.Role.LIST_ITEM]
            for row in rows:
                name = row.get_name()
                if row_name is not None and name == row_name:
                    return row
                if row_name is None and name != other_than:
                    return row
            return None
        row = wait_for(f"the row {row_name or 'other than ' + str(other_than)!r} of "
                       f"{combo_name!r}", wanted)
        chosen = row.get_name()
        press(row)
        # A choice may rebuild the section: the drop-down is found again. The field shows the
        # row's value, which may be shorter than the row's text ("1" for "Semester 1").
        wait_for(f"{combo_name!r} to show {chosen!r}",
                 lambda: (value := value_of(find(self.window, Atspi.Role.COMBO_BOX, combo_name)))
                 and value in chosen)
        return chosen


# ---- the journey ----------------------------------------------------------------------------


def introduction(reader):
    reader.page("Introduction")
    reader.press_button("Skip")
    reader.press_button("Done")
    reader.page("Zenmark")
    reader.press_button("Student")


def identity(reader):
    year, college, department = identity_of(DEMO_HTNO[:9])
    reader.choose("Year", year)
    reader.choose("Select College", college)
    reader.choose("Select Department", department)
    reader.press_button("Next")

    reader.page("Hall Ticket Number")
    reader.wait("the number with its places to fill", name=DEMO_HTNO[:9] + "XXX")
    boxes = [reader.wait(f"digit box {i}", name=f"Hall ticket digit {i} of 3") for i in (1, 2, 3)]
    for box in boxes:
        check(box.get_role() in TEXT_FIELD_ROLES, f"a digit box is a {box.get_role_name()}")
    check(boxes[0].grab_focus(), "grab-focus on the first digit box refused")
    wait_for("the first digit box to take the focus", lambda: is_focused(boxes[0]))
    type_keys(DEMO_HTNO[9:])  # each digit moves the focus on to the next box
    wait_for("the boxes to hold the typed digits",
             lambda: "".join(box.get_text(0, -1) for box in boxes) == DEMO_HTNO[9:])
    reader.press_button("Next")


def sign_in(reader):
    reader.page("Zenmark Login")
    reader.wait("the identity card with the number", name=DEMO_HTNO)
    student = query(f"SELECT name FROM public.students WHERE htno = {DEMO_HTNO}")
    reader.alerts.wait("Welcome To Zenmark", student)
    fill(reader.field("Email"), STUDENT_EMAIL)
    fill(reader.field("Password"), STUDENT_PASSWORD)
    reader.press_button("LOGIN")


def profile(reader):
    reader.tab("Profile")
    credits = reader.figure("the credits gauge", "Credits ")
    check(re.fullmatch(r"Credits \d+(\.\d+)? of \d+(\.\d+)?", credits.get_description()),
          f"the credits gauge says {credits.get_description()!r}")
    cgpa = reader.wait("the CGPA", prefix="CGPA ")
    check(re.fullmatch(r"CGPA \d+\.\d+", cgpa.get_name()), f"the CGPA reads {cgpa.get_name()!r}")
    trend = reader.figure("the SGPA trend", "Semester 1: SGPA ")
    points = [c.get_name() for c in children(trend) if c.get_role() == Atspi.Role.LIST_ITEM]
    check(points and points[0].startswith("Semester 1: SGPA ")
          and all(point in trend.get_description() for point in points),
          f"the SGPA trend's points are {points}")


def results(reader):
    reader.tab("Results")
    semester = reader.wait("the first semester", Atspi.Role.PUSH_BUTTON, prefix="Semester 1")
    press(semester)
    reader.wait("the subjects", Atspi.Role.PUSH_BUTTON, contains=", grade ")
    # Not every subject has statistics; a reader tries them in turn.
    for subject in find_all(reader.window, Atspi.Role.PUSH_BUTTON, contains=", grade "):
        press(subject)
        try:
            reader.page("Subject Info", timeout=3)
            break
        except JourneyFailed:
            continue
    else:
        raise JourneyFailed("no subject opened its statistics")
    reader.figure("the subject's pass / fail pie", "Passed ")
    reader.press_button("Back")
    reader.wait("the semester's subjects again", Atspi.Role.PUSH_BUTTON, contains=", grade ")
    reader.press_button("Back")
    reader.wait("the results", Atspi.Role.PUSH_BUTTON, prefix="Semester 1")


def ranking_with_a_filter_change(reader):
    reader.tab("Home")
    # Focus moved by the reader brings a tile below the fold into view.
    gender = reader.button("Gender Ratio")
    check(gender.grab_focus(), "grab-focus on 'Gender Ratio' refused")
    wait_for("'Gender Ratio' to scroll into the window",
             lambda: inside(extents(gender), extents(reader.window)))

    reader.press_button("Colleges")
    reader.page("College Ranking")
    batch = reader.wait("the batch shown", Atspi.Role.LABEL, prefix="Batch : ")
    shares = reader.wait("the colleges' pass shares", Atspi.Role.CHART, "Pass to Fail Ratio")
    shares_before = shares.get_description()
    reader.press_button("Filters")
    reader.page("Filter Options")
    reader.press_button("Set Filters")
    dialog = reader.page("Filters")
    shown = re.match(r"Batch : (\d{4}) - ", batch.get_name())
    check(shown, f"the page shows {batch.get_name()!r}")
    chosen = reader.choose("Year", other_than=shown.group(1))
    reader.press_button("Apply", dialog)
    reader.page("College Ranking")
    reader.wait(f"the batch {chosen}", Atspi.Role.LABEL,
                name=f"Batch : {chosen} - {int(chosen) + 4}")
    wait_for("the pass shares of the new batch",
             lambda: find(reader.window, Atspi.Role.CHART, "Pass to Fail Ratio")
             .get_description() not in ("", shares_before))
    reader.press_button("Back")


def sgpa_calculator(reader):
    reader.press_button("SGPA Calculator")
    reader.page("SGPA Calculator")
    reader.choose("Semester", "Semester 1")
    grades = wait_for("the grade fields", lambda: reader.fields(prefix="Grade for "))
    for grade in grades:
        fill(grade, "9")
    calculate = reader.button("Calculate SGPA")
    check(calculate.grab_focus(), "grab-focus on 'Calculate SGPA' refused")  # leaves the last field
    press(calculate)
    gauge = reader.figure("the SGPA gauge", "SGPA ")
    wait_for("the gauge to say the result", lambda: gauge.get_description() == "SGPA 9.00 out of 10")
    check(abs(gauge.get_current_value() - 9.0) < 1e-9, "the gauge's value is not 9")
    reader.press_button("Back")


def cgpa_calculator(reader):
    reader.press_button("CGPA Calculator")
    reader.page("CGPA Calculator")
    reader.choose("Semester Done", "2 done")
    fields = wait_for("two SGPA fields",
                      lambda: len(f := reader.fields(prefix="SGPA of semester ")) == 2 and f)
    for field in fields:
        fill(field, "8.5")
    calculate = reader.button("Calculate CGPA")
    check(calculate.grab_focus(), "grab-focus on 'Calculate CGPA' refused")
    press(calculate)
    gauge = reader.figure("the CGPA gauge", "CGPA ")
    wait_for("the gauge to say the result", lambda: gauge.get_description() == "CGPA 8.50 out of 10")
    reader.press_button("Back")


def search(reader):
    other = query("SELECT htno FROM public.students WHERE htno <> 245019660101 "
                  "ORDER BY htno LIMIT 1")
    name = query(f"SELECT name FROM public.students WHERE htno = {other}")
    reader.press_button("Search Results")
    reader.page("Search Results")
    field = reader.field("Search by Hall Ticket Number")
    fill(field, other)
    press_enter()  # the field has the focus; Enter searches
    reader.wait(f"the found student {name!r}", Atspi.Role.LABEL, contains=name)
    reader.wait("the found student's semesters", Atspi.Role.PUSH_BUTTON, prefix="Semester 1")
    reader.press_button("Back")


def logout(reader):
    reader.tab("Home")
    reader.press_button("Settings")
    panel = reader.page("Menu")
    reader.press_button("Logout", panel)
    dialog = reader.page("Are You Sure ?")
    reader.press_button("Proceed", dialog)
    wait_for("a page for signing in again",
             lambda: find(reader.window, name="Introduction")
             or find(reader.window, name="Zenmark Login"))


STEPS = [introduction, identity, sign_in, profile, results, ranking_with_a_filter_change,
         sgpa_calculator, cgpa_calculator, search, logout]


def journey(window):
    reader = Reader(window)
    for step in STEPS:
        started = time.monotonic()
        try:
            step(reader)
        except JourneyFailed as failure:
            print("The window as the bus shows it:\n  " + "\n  ".join(dump(window)))
            raise JourneyFailed(f"{step.__name__}: {failure}") from None
        print(f"{step.__name__}: {time.monotonic() - started:.1f} s", flush=True)


def give_the_bus_the_display(display):
    """The accessibility bus and its registry start on demand from this session's bus, with its
    environment: without the display, the keys a reader types through the bus go nowhere."""
    from gi.repository import Gio

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "UpdateActivationEnvironment",
                      GLib.Variant("(a{ss})", ({"DISPLAY": display},)), None,
                      Gio.DBusCallFlags.NONE, -1, None)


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

    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryFile() as display_file:
        # A first launch: empty settings, cache and data folders.
        for folder in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            env[folder] = os.path.join(home, folder.lower())
            os.makedirs(env[folder])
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
            give_the_bus_the_display(env["DISPLAY"])
            app = subprocess.Popen([app_binary], env=env, stdout=subprocess.PIPE, text=True)
            started = time.monotonic()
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
    print(f"the journey over the accessibility bus passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    try:
        main()
    except JourneyFailed as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
