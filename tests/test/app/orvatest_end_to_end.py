#!/usr/bin/python3
"""orvatest driven as a user drives it: real clicks and keys from xdotool,
the controls found through the screen reader's view (AT-SPI).

Usage: orvatest_end_to_end.py <orvatest binary>
Needs an X display and a D-Bus session (run under dbus-run-session)."""

import subprocess
import sys
import time

import pyatspi

DEADLINE = 30.0


def wait_for(what, condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            sys.exit("timed out waiting for " + what)
        time.sleep(0.05)


def xdotool(*args, check=True):
    return subprocess.run(["xdotool", *args], check=check, capture_output=True, text=True,
                          timeout=DEADLINE)


def visible_window(title):
    found = xdotool("search", "--onlyvisible", "--name", "^" + title + "$", check=False)
    ids = found.stdout.split()
    return ids[0] if ids else None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def find(root, role, name):
    """The first node below root with this role and name, or None."""
    try:
        children = list(root)
    except Exception:
        return None
    for child in children:
        try:
            if child.getRole() == role and child.name == name:
                return child
        except Exception:
            continue
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def state(node, which):
    return node.getState().contains(which)


def showing(node):
    return state(node, pyatspi.STATE_SHOWING)


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1")


def main():
    # Arguments are ignored; "--help" would end a program that parsed them.
    # The accessibility bus and registry first, as with a running screen
    # reader: a program that starts while they come up may go unregistered.
    pyatspi.Registry.getDesktop(0).childCount
    program = subprocess.Popen([sys.argv[1], "--help", "--no-such-option", "some-file"])
    try:
        wait_for("the main dialog", lambda: visible_window("ORVA Test App"))
        app = wait_for("orvatest on the accessibility bus", lambda: application(program.pid))

        run = wait_for('the "Run test" button',
                       lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Run test"))
        if state(run, pyatspi.STATE_SENSITIVE):
            sys.exit('"Run test" is enabled before a test is selected')

        # The list takes the focus with its page, and the toolkit may select
        # its first entry then; the click below selects it in any case.
        tab = wait_for("the 2D Graphics tab",
                       lambda: find(app, pyatspi.ROLE_PAGE_TAB, "2D Graphics"))
        click(tab)
        entry = wait_for("the test entry", lambda: (
            lambda n: n if n is not None and showing(n) else None)(
                find(app, pyatspi.ROLE_TABLE_CELL, "Page Flipping and Direct Access")))
        click(entry)
        wait_for('"Run test" enabled', lambda: state(run, pyatspi.STATE_SENSITIVE))
        click(run)

        test_window = wait_for("the test window", lambda: visible_window("DDraw Flipping test"))
        close = find(app, pyatspi.ROLE_PUSH_BUTTON, "Close")
        wait_for("the dialog disabled", lambda: not state(close, pyatspi.STATE_SENSITIVE))
        xdotool("windowfocus", "--sync", test_window)
        xdotool("key", "Escape")
        wait_for("the test window closed", lambda: visible_window("DDraw Flipping test") is None)
        wait_for("the dialog enabled", lambda: state(close, pyatspi.STATE_SENSITIVE))
        if program.poll() is not None:
            sys.exit("orvatest ended with the test window")

        click(close)
        try:
            code = program.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            sys.exit('orvatest still runs after "Close"')
        if code != 0:
            sys.exit("orvatest ended with exit code %d" % code)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print("ok")


if __name__ == "__main__":
    main()
