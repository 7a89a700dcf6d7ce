"""Reads the configuration dialog fixture through AT-SPI, as a screen reader
does: every control has its accessible name and state, and a screen
reader's click on Cancel ends the dialog with IDCANCEL."""
import os
import subprocess
import sys
import time

import pyatspi

DEADLINE = 30.0


def wait_for(condition, what, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: no {what} within {deadline} s")


def find_dialog():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "ORVA Config":
                return window
    return None


def controls(root):
    """(role name, accessible name, enabled) of every control, in tree order."""
    wanted = {"push button", "check box", "combo box", "text", "label", "panel",
              "table", "tree table", "list", "list box", "separator"}
    found = []
    stack = [root]
    while stack:
        node = stack.pop(0)
        for child in node:
            if child is None:
                continue
            role = child.getRoleName()
            if role in wanted:
                enabled = child.getState().contains(pyatspi.STATE_ENABLED)
                found.append((role, child.name, enabled))
            if role not in ("combo box",):
                stack.append(child)
    return found


def main():
    env = {k: v for k, v in os.environ.items() if k not in ("NO_AT_BRIDGE", "GTK_A11Y")}
    # Start the accessibility bus and registry before the program, as a
    # running screen reader would have; a program that comes up while they
    # are still starting may never be registered.
    pyatspi.Registry.getDesktop(0).childCount
    helper = None
    for attempt in range(3):
        helper = subprocess.Popen([sys.argv[1]], env=env)
        try:
            dialog = wait_for(find_dialog, "accessible \"ORVA Config\" window", DEADLINE / 3)
            break
        except SystemExit:
            helper.kill()
            helper.wait()
            if attempt == 2:
                raise
    try:
        found = wait_for(lambda: [c for c in controls(dialog)] or None, "controls")
    except SystemExit:
        helper.kill()
        raise

    names = {}
    for role, name, enabled in found:
        names.setdefault(role, []).append((name, enabled))

    failures = []

    def expect(role, name, enabled=True):
        entries = names.get(role, [])
        if (name, enabled) not in entries:
            failures.append(f"{role} {name!r} (enabled={enabled}) not among {entries}")

    for name in ["OK", "Cancel", "Apply", "Add...", "Remove", "Install/Uninstall...",
                 "Browse for the Scaling shader file"]:
        expect("push button", name)
    expect("push button", "Configure controllers...", enabled=False)
    for name in ["Change color depth", "Adjust Primary resolution",
                 "Always cache surfaces to system memory"]:
        expect("check box", name)
    for name in ["Enable 3D audio", "Force global audio", "Force global input"]:
        expect("check box", name, enabled=False)
    # Boxes without text are named by the static text just before them.
    for name in ["Video mode", "Scaling method", "Vertical sync", "Texture filter",
                 "Anisotropic filtering", "Antialiasing (MSAA)", "Aspect ratio"]:
        expect("combo box", name)
    expect("text", "Scaling shader")
    # The Applications list is named by its label, which follows it.
    expect("table", "Applications")
    for name in ["Applications", "Video mode", "Antialiasing (MSAA)"]:
        expect("label", name)
    for name in ["Graphics", "Audio", "Input"]:
        expect("panel", name)

    # A screen reader also speaks what a control is labelled by: only the
    # static text that names a control labels it. "Applications" follows
    # its list box in template order and labels it, not the "Add..." button
    # after it.
    def labels_of(role, name):
        # The list box is the one table in a scroll pane; the combo boxes'
        # lists are tables too.
        nodes = pyatspi.findAllDescendants(
            dialog, lambda a: a.getRoleName() == role and a.name == name and
            (role != "table" or a.parent.getRoleName() == "scroll pane"))
        if not nodes:
            failures.append(f"no {role} {name!r}")
            return None
        return sorted(r.getTarget(i).name for r in nodes[0].getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for i in range(r.getNTargets()))

    for role, name, wanted in [("combo box", "Video mode", ["Video mode"]),
                               ("text", "Scaling shader", ["Scaling shader"]),
                               ("push button", "Add...", []),
                               ("table", "Applications", ["Applications"])]:
        got = labels_of(role, name)
        if got is not None and got != wanted:
            failures.append(f"{role} {name!r} is labelled by {got}, not {wanted}")

    cancel = [c for c in pyatspi.findAllDescendants(
        dialog, lambda a: a.getRoleName() == "push button" and a.name == "Cancel")]
    if not cancel:
        failures.append("no Cancel button to press")
    else:
        action = cancel[0].queryAction()
        click = [i for i in range(action.nActions) if action.getName(i) == "click"]
        action.doAction(click[0] if click else 0)
    try:
        code = helper.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        helper.kill()
        code = None
    if code != 2:
        failures.append(f"the dialog returned {code}, not IDCANCEL (2)")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(found)} controls read; {0 if failures else 1} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
