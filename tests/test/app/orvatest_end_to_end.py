#!/usr/bin/python3
"""orvatest driven as a user drives it, on the desktop the test runs on
(ORVA_TEST_DESKTOP: gui, wm or wayland). On X11 real clicks and keys come
from xdotool; on Wayland, where the headless compositor has no seat, the
screen reader's actions (AT-SPI) stand in for them. Pictures are checked
in screenshots of the whole screen.

Usage: orvatest_end_to_end.py <orvatest binary> [--placement-only] [--desktop-mode=WxH]
                              [--expected-picture=<expected_picture_ppm binary>]
Needs a D-Bus session (run under dbus-run-session)."""

import array
import collections
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

DEADLINE = 30.0
DESKTOP = os.environ.get("ORVA_TEST_DESKTOP", "gui")
X11 = DESKTOP != "wayland"
# Headless weston has no seat; GDK says so in every GTK program.
SEATLESS_NOISE = re.compile(r"seat|pointer|keyboard", re.I)


def wait_for(what, condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            sys.exit("timed out waiting for " + what)
        time.sleep(0.05)


def run(*args, check=True):
    return subprocess.run(list(args), check=check, capture_output=True, text=True,
                          timeout=DEADLINE)


def xdotool(*args, check=True):
    return run("xdotool", *args, check=check)


def visible_window(title):
    found = xdotool("search", "--onlyvisible", "--name", "^" + title + "$", check=False)
    ids = found.stdout.split()
    return ids[0] if ids else None


def focus(window):
    """Gives an X window the keyboard focus, as a click would, and waits
    until the server says it has it; keys then go through XTEST to it. A
    window manager activates the window; a bare X server has no
    _NET_ACTIVE_WINDOW and takes the focus directly."""
    give, ask = (("windowactivate", "getactivewindow") if DESKTOP == "wm"
                 else ("windowfocus", "getwindowfocus"))

    def has_it():
        run("timeout", "10", "xdotool", give, "--sync", window, check=False)
        return xdotool(ask, check=False).stdout.strip() == window
    wait_for("the focus on window " + window, has_it)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def find(root, role, name=None, where=lambda node: True):
    """The first node below root with this role (and name), or None."""
    try:
        children = list(root)
    except Exception:
        return None
    for child in children:
        try:
            if child.getRole() == role and (name is None or child.name == name) and where(child):
                return child
        except Exception:
            continue
        found = find(child, role, name, where)
        if found is not None:
            return found
    return None


def state(node, which):
    return node.getState().contains(which)


def showing(node):
    return state(node, pyatspi.STATE_SHOWING)


def focused(root):
    return next((n for n in walk(root) if state(n, pyatspi.STATE_FOCUSED)), None)


def walk(root):
    try:
        children = list(root)
    except Exception:
        return
    for child in children:
        if child is None:
            continue
        yield child
        yield from walk(child)


def press(node):
    """A click: real input on X11, the accessible action on Wayland."""
    if X11:
        # GTK gives screen readers logical pixels; the X server counts device ones.
        scale = int(os.environ.get("GDK_SCALE", "1"))
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str((x + w // 2) * scale), str((y + h // 2) * scale),
                "click", "1")
    else:
        node.queryAction().doAction(0)


def screen_size():
    if X11:
        geometry = xdotool("getdisplaygeometry").stdout.split()
        return int(geometry[0]), int(geometry[1])
    width, height = os.environ.get("ORVA_TEST_SCREEN", "1280x1024").split("x")
    return int(width), int(height)


def screenshot(path):
    if X11:
        run("import", "-window", "root", path)
        return
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=DEADLINE,
                       capture_output=True)
        shots = os.listdir(folder)
        if not shots:
            sys.exit("weston took no screenshot")
        os.replace(os.path.join(folder, shots[0]), path)


def colours(path):
    return int(run("convert", path, "-format", "%k", "info:").stdout.strip())


def dialog_box(app):
    """The dialog's outer rectangle as the window manager placed it."""
    if X11:
        window = visible_window("ORVA Test App")
        info = run("xwininfo", "-id", window, "-frame").stdout
        values = {k: int(v) for k, v in re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)}
        extents = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)",
                            run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False).stdout)
        left, right, top, bottom = map(int, extents.groups()) if extents else (0, 0, 0, 0)
        return (values["Absolute upper-left X"] - left, values["Absolute upper-left Y"] - top,
                values["Width"] + left + right, values["Height"] + top + bottom)
    # The compositor keeps positions to itself: the notebook and the button
    # row inside the frame give the size the user sees.
    notebook = find(app, pyatspi.ROLE_PAGE_TAB_LIST)
    x, y, w, h = notebook.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    close = find(app, pyatspi.ROLE_PUSH_BUTTON, "Close", where=lambda n: n.getIndexInParent() != 1
                 or n.parent.getRole() != pyatspi.ROLE_FILLER)
    return x - 8, y - 8, w + 16, h + 8 + 50


def check_placement(app):
    x, y, w, h = dialog_box(app)
    sw, sh = screen_size()
    if DESKTOP == "wayland":
        # The compositor places the window; its size is the program's.
        if w < 620 or h < 420:
            sys.exit("the dialog's contents are %dx%d, not about 640x440" % (w, h))
        return
    if x < 0 or y < 0 or x + w > sw or y + h > sh:
        sys.exit("the dialog at %d,%d %dx%d is not wholly on the %dx%d screen" % (x, y, w, h, sw, sh))
    # Centred, under a window manager too.
    if (abs((x + w / 2) - sw / 2) > 16 or abs((y + h / 2) - sh / 2) > 16):
        sys.exit("the dialog at %d,%d %dx%d is not centred on the %dx%d screen" % (x, y, w, h, sw, sh))


def check_stderr(path):
    with open(path, errors="replace") as f:
        lines = [line.rstrip() for line in f if line.strip()]
    noise = [line for line in lines if re.search(r"CRITICAL|WARNING|Gtk-|GLib-|Gdk-", line)
             and not (DESKTOP == "wayland" and SEATLESS_NOISE.search(line))]
    if noise:
        sys.exit("orvatest wrote to stderr:\n" + "\n".join(noise))


# The colour bands of the full-screen picture, top to bottom: which of red,
# green and blue each ramps from black at the left edge.
BANDS = ((1, 0, 0), (0, 1, 0), (0, 0, 1), (0, 1, 1), (1, 0, 1), (1, 1, 0), (1, 1, 1))
# How far a pixel may stray from the bands' colour at its point, (channels
# the band ramps, channels it keeps black): scaling a smaller mode to the
# screen and 16-bit pixels move a colour by a few steps; an 8-bit mode
# takes the nearest of a palette with steps of 32 per channel.
TOLERANCE = {8: (80, 40), 16: (12, 12), 32: (12, 12)}


def load_pixels(path):
    """The image's size and its pixels, one 0xAABBGGRR word each."""
    width, height = map(int, run("identify", "-format", "%w %h", path).stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=DEADLINE).stdout
    words = array.array("I")
    words.frombytes(data)
    if sys.byteorder == "big":
        words.byteswap()
    return width, height, words


def rgb(word):
    return word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF


def band_form(colour):
    """Whether a colour could be a pixel of the bands at all."""
    on = [c for c in colour if c != 0]
    return not on or max(on) == min(on)


def screen_colours(path):
    """The colours covering a noticeable share of a shot (the dialog's
    backgrounds, the desktop's) that the bands cannot contain."""
    width, height, words = load_pixels(path)
    counts = collections.Counter(words[::7])
    least = len(words) // 7 // 200
    return {w & 0xFFFFFF for w, n in counts.items() if n >= least and not band_form(rgb(w))}


def bands_fault(path, foreign, depth):
    """None when every row of the shot is the test's colour bands across
    the whole screen; else what is wrong. Points near a band's edge are
    skipped, and no pixel may keep one of the foreign colours."""
    width, height, words = load_pixels(path)
    ramped, black = TOLERANCE.get(depth, TOLERANCE[8])
    edge = max(3, height // 100)
    step = max(4, min(width, height) // 128)
    for y in range(0, height, 2):
        row = words[y * width:(y + 1) * width]
        left = next((x for x, w in enumerate(row) if w & 0xFFFFFF in foreign), None)
        if left is not None:
            return "the pixel at %d,%d has the colour #%06x of the screen before the test" % (
                left, y, row[left] & 0xFFFFFF)
        band = 7 * y // height
        if y - band * height / 7 < edge or (band + 1) * height / 7 - y < edge:
            continue
        for x in range(0, width, step):
            value = 255 * x / width
            colour = rgb(row[x])
            expected = [round(value * on) for on in BANDS[band]]
            if any(abs(c - e) > (ramped if on else black)
                   for c, e, on in zip(colour, expected, BANDS[band])):
                return "the pixel at %d,%d is %s, not %s of band %d" % (
                    x, y, colour, tuple(expected), band + 1)
    return None


def window_fault(window, sw, sh):
    """None when the toplevel, frame included, is the whole screen and, under a
    window manager, the top of its stacking order; else what is wrong."""
    info = run("xwininfo", "-id", window).stdout
    values = {k: int(v) for k, v in re.findall(
        r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)}
    extents = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)",
                        run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False).stdout)
    left, right, top, bottom = map(int, extents.groups()) if extents else (0, 0, 0, 0)
    box = (values["Absolute upper-left X"] - left, values["Absolute upper-left Y"] - top,
           values["Width"] + left + right, values["Height"] + top + bottom)
    if box != (0, 0, sw, sh):
        return "the test window is at %d,%d %dx%d, not the whole %dx%d screen" % (box + (sw, sh))
    if DESKTOP == "wm":
        stacking = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", run(
            "xprop", "-root", "_NET_CLIENT_LIST_STACKING").stdout.split("=", 1)[-1])]
        if int(window) not in stacking:
            return "the test window is not among the managed windows %s" % stacking
        above = stacking[stacking.index(int(window)) + 1:]
        if above:
            return "windows %s stand above the test window" % ", ".join(map(hex, above))
    return None


def wait_for_none(what, fault, deadline):
    """Waits until fault() gives None; else ends the test with its last word."""
    end = time.monotonic() + deadline
    while True:
        found = fault()
        if found is None:
            return
        if time.monotonic() > end:
            sys.exit("timed out waiting for %s: %s" % (what, found))
        time.sleep(0.05)


def run_fullscreen(app, program, run_button, close, shots):
    """Runs the test full-screen and checks that its picture covers the
    screen with no window in front of it."""
    chosen = selected_modes(app)
    depth = int(re.match(r"\d+x\d+x(\d+)", chosen[0]).group(1)) if chosen else 8
    screenshot(shots + "/dialog.png")
    foreign = screen_colours(shots + "/dialog.png")
    if bands_fault(shots + "/dialog.png", foreign, depth) is None:
        sys.exit("the picture check accepts the screen before the test")
    press(run_button)
    wait_for("the dialog disabled", lambda: not state(close, pyatspi.STATE_SENSITIVE))
    test_window = None
    if X11:
        test_window = wait_for("the test window", lambda: visible_window("DDraw Flipping test"))
        sw, sh = screen_size()
        wait_for_none("the test window over the whole screen",
                      lambda: window_fault(test_window, sw, sh), deadline=10)

    def covered():
        # The gradient shows whenever a redraw outlasts a refresh, as under
        # the sanitizers: shoot again until the bands, with the test's own
        # deadline.
        screenshot(shots + "/test.png")
        return bands_fault(shots + "/test.png", foreign, depth)
    wait_for_none("the test picture over the whole screen", covered, deadline=DEADLINE)
    return test_window


def mode_list(app):
    table = find(app, pyatspi.ROLE_TABLE, where=lambda n: find(
        n, pyatspi.ROLE_TABLE_CELL, where=lambda c: re.match(r"\d+x\d+x\d+", c.name or "")))
    return [c.name for c in walk(table) if c.getRole() == pyatspi.ROLE_TABLE_CELL]


def selected_modes(app):
    table = find(app, pyatspi.ROLE_TABLE, where=lambda n: find(
        n, pyatspi.ROLE_TABLE_CELL, where=lambda c: re.match(r"\d+x\d+x\d+", c.name or "")))
    return [c.name for c in walk(table)
            if c.getRole() == pyatspi.ROLE_TABLE_CELL and state(c, pyatspi.STATE_SELECTED)]


def check_fixed_size(window):
    hints = run("xprop", "-id", window, "WM_NORMAL_HINTS").stdout
    minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
    maximum = re.search(r"maximum size: (\d+) by (\d+)", hints)
    if not minimum or not maximum or minimum.groups() != maximum.groups():
        sys.exit("the window manager may resize the test window:\n" + hints)


def main():
    placement_only = "--placement-only" in sys.argv[2:]
    # --desktop-mode=WxH: the screen in device pixels, which the mode list
    # must offer.
    desktop_mode = next((a.split("=", 1)[1] for a in sys.argv[2:]
                         if a.startswith("--desktop-mode=")), "%dx%d" % screen_size())
    # The accessibility bus and registry first, as with a running screen
    # reader: a program that starts while they come up may go unregistered.
    pyatspi.Registry.getDesktop(0).childCount
    shots = tempfile.mkdtemp()
    errors = shots + "/stderr.txt"
    program = start(errors)
    try:
        app = wait_for("orvatest on the accessibility bus", lambda: application(program.pid))
        if X11:
            dialog = wait_for("the main dialog", lambda: visible_window("ORVA Test App"))
        run_button = wait_for('the "Run test" button',
                              lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Run test"))
        close = find(app, pyatspi.ROLE_PUSH_BUTTON, "Close")
        wait_for("the dialog shown", lambda: showing(close))
        check_placement(app)
        if placement_only:
            close.queryAction().doAction(0)
            return finish(program, errors)

        if state(run_button, pyatspi.STATE_SENSITIVE):
            sys.exit('"Run test" is enabled before a test is selected')
        if X11:
            focus(dialog)
            xdotool("key", "Tab")
            first = wait_for("a focused control", lambda: focused(app))
            if not showing(first) or first.getRole() in (pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER):
                sys.exit("the first Tab stop is %s %r, not a visible control" %
                         (first.getRoleName(), first.name))

        # The list takes the focus with its page; the toolkit must not choose
        # the test for the user then.
        tab = wait_for("the 2D Graphics tab",
                       lambda: find(app, pyatspi.ROLE_PAGE_TAB, "2D Graphics"))
        if X11:
            press(tab)
        else:
            find(app, pyatspi.ROLE_PAGE_TAB_LIST).querySelection().selectChild(1)
        entry = wait_for("the test entry", lambda: (
            lambda n: n if n is not None and showing(n) else None)(
                find(app, pyatspi.ROLE_TABLE_CELL, "Page Flipping and Direct Access")))
        if X11:
            xdotool("key", "Tab")
            xdotool("key", "shift+Tab")
        time.sleep(0.3)  # nothing to wait for: the point is that nothing happens
        if state(run_button, pyatspi.STATE_SENSITIVE) or state(entry, pyatspi.STATE_SELECTED):
            sys.exit('the test was chosen without the user: "Run test" enabled by the focus')

        if X11:
            press(entry)
        else:
            entry.parent.querySelection().selectChild(entry.getIndexInParent())
        wait_for('"Run test" enabled', lambda: state(run_button, pyatspi.STATE_SENSITIVE))

        # The monitor's own mode, in device pixels, whatever the scale.
        modes = mode_list(app)
        if not any(m.startswith(desktop_mode + "x") for m in modes):
            sys.exit("the mode list lacks the %s desktop: %s" % (desktop_mode, modes))

        test_window = run_fullscreen(app, program, run_button, close, shots)
        if not X11:
            # No keyboard to end a test with: a second run of the program
            # shows the windowed test.
            program.kill()
            program.wait()
            program = start(errors)
            run_windowed_on_wayland(program, shots)
            return
        focus(test_window)
        xdotool("key", "Escape")
        wait_for("the test window closed", lambda: visible_window("DDraw Flipping test") is None)
        wait_for("the dialog enabled", lambda: state(close, pyatspi.STATE_SENSITIVE))
        if DESKTOP == "wm":
            wait_for("the dialog in front again",
                     lambda: xdotool("getactivewindow", check=False).stdout.strip() == dialog)
        if program.poll() is not None:
            sys.exit("orvatest ended with the test window")

        # Windowed, without a resizable border: the window manager must see
        # a fixed size.
        press(wait_for("the Windowed choice",
                       lambda: find(app, pyatspi.ROLE_RADIO_BUTTON, "Windowed")))
        press(run_button)
        test_window = wait_for("the windowed test", lambda: visible_window("DDraw Flipping test"))
        end = time.monotonic() + 5
        while "maximum size" not in run("xprop", "-id", test_window, "WM_NORMAL_HINTS").stdout \
                and time.monotonic() < end:
            time.sleep(0.05)
        check_fixed_size(test_window)
        info = run("xwininfo", "-id", test_window).stdout
        geometry = [int(v) for v in re.findall(
            r"(?:Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)]

        def drawn():
            screenshot(shots + "/windowed.png")
            run("convert", shots + "/windowed.png", "-crop", "%dx%d+%d+%d" % (
                geometry[2], geometry[3], geometry[0], geometry[1]), shots + "/window.png")
            return colours(shots + "/window.png") > 16
        wait_for("the windowed test picture", drawn, deadline=10)
        focus(test_window)
        xdotool("key", "Escape")
        wait_for("the test window closed", lambda: visible_window("DDraw Flipping test") is None)
        wait_for("the dialog enabled", lambda: state(close, pyatspi.STATE_SENSITIVE))

        # What a screen reader's "click" does must end the program at once,
        # with no pointer motion to wake it up.
        if DESKTOP == "gui":
            close.queryAction().doAction(0)
        else:
            press(close)
        finish(program, errors)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        check_stderr(errors)
    print("ok")


def start(errors):
    # Arguments are ignored; "--help" would end a program that parsed them.
    with open(errors, "a") as err:
        return subprocess.Popen([sys.argv[1], "--help", "--no-such-option", "some-file"],
                                stderr=err)


def run_windowed_on_wayland(program, shots):
    """Runs the test windowed through the screen reader's actions and checks
    that its client area shows the gradient pixel for pixel, below a title
    bar that is not the picture (the compositor gives no window positions:
    the picture is found in the screenshot)."""
    app = wait_for("orvatest on the accessibility bus", lambda: application(program.pid))
    run_button = wait_for('the "Run test" button',
                          lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Run test"))
    close = find(app, pyatspi.ROLE_PUSH_BUTTON, "Close")
    wait_for("the dialog shown", lambda: showing(close))
    find(app, pyatspi.ROLE_PAGE_TAB_LIST).querySelection().selectChild(1)
    entry = wait_for("the test entry", lambda: (
        lambda n: n if n is not None and showing(n) else None)(
            find(app, pyatspi.ROLE_TABLE_CELL, "Page Flipping and Direct Access")))
    entry.parent.querySelection().selectChild(entry.getIndexInParent())
    wait_for('"Run test" enabled', lambda: state(run_button, pyatspi.STATE_SENSITIVE))
    windowed = wait_for("the Windowed choice",
                        lambda: find(app, pyatspi.ROLE_RADIO_BUTTON, "Windowed"))
    windowed.queryAction().doAction(0)
    wait_for("Windowed chosen", lambda: state(windowed, pyatspi.STATE_CHECKED))
    selected = selected_modes(app)
    width, height = map(int, (selected[0] if selected else "640x480x").split("x")[:2])
    # Windowed, the test draws at the desktop's 32 bits whatever the mode.
    expected = picture_of(width, height, 32)
    run_button.queryAction().doAction(0)
    wait_for("the dialog disabled", lambda: not state(close, pyatspi.STATE_SENSITIVE))

    def fault():
        screenshot(shots + "/windowed.png")
        return client_area_fault(rgb_image(shots + "/windowed.png"), expected)
    wait_for_none("the windowed test picture in its client area", fault, deadline=DEADLINE)
    print("the windowed %dx%d picture shows pixel for pixel below its title bar: %s" %
          (width, height, shots + "/windowed.png"))


def rgb_image(path):
    """The image's size and its pixels, three bytes each, row by row."""
    width, height = map(int, run("identify", "-format", "%w %h", path).stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=DEADLINE).stdout
    return width, height, data


def picture_of(width, height, bits):
    """The picture the windowed test shows, from the tests' own oracle."""
    tool = next((a.split("=", 1)[1] for a in sys.argv[2:] if a.startswith("--expected-picture=")),
                None)
    if tool is None:
        sys.exit("needs --expected-picture=PATH of expected_picture_ppm")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "expected.ppm")
        with open(path, "wb") as out:
            subprocess.run([tool, str(width), str(height), str(bits)], stdout=out, check=True,
                           timeout=DEADLINE)
        return rgb_image(path)


def client_area_fault(shot, picture):
    """None when the screenshot holds the picture pixel for pixel, with a
    title bar above it that is not the picture; else what is wrong."""
    sw, sh, screen = shot
    pw, ph, pixels = picture
    row = pw * 3
    first = pixels[:row]
    at = screen.find(first)
    while at >= 0 and (at % 3 or (at // 3) % sw + pw > sw or (at // 3) // sw + ph > sh):
        at = screen.find(first, at + 1)
    if at < 0:
        return "no row of the screen is the picture's first row"
    x, y = (at // 3) % sw, (at // 3) // sw
    for r in range(ph):
        shown = screen[((y + r) * sw + x) * 3:((y + r) * sw + x) * 3 + row]
        want = pixels[r * row:(r + 1) * row]
        if shown != want:
            c = next(i for i in range(0, row, 3) if shown[i:i + 3] != want[i:i + 3])
            return "the pixel at %d,%d of the picture at %d,%d is #%s, not #%s" % (
                c // 3, r, x, y, shown[c:c + 3].hex(), want[c:c + 3].hex())
    # The title bar: grey, and none of its rows the picture's top row.
    rows = min(20, y)
    if rows < 8:
        return "the picture at %d,%d leaves no room for a title bar above it" % (x, y)
    grey = same = 0
    for k in range(1, rows + 1):
        above = screen[((y - k) * sw + x) * 3:((y - k) * sw + x) * 3 + row]
        for i in range(0, row, 3):
            pixel = above[i:i + 3]
            grey += max(pixel) - min(pixel) <= 24
            same += pixel == first[i:i + 3]
    total = rows * pw
    if same > total // 20 or grey < total * 8 // 10:
        return "the %d rows above the picture at %d,%d are not a title bar: %d of %d pixels " \
               "grey, %d the picture's" % (rows, x, y, grey, total, same)
    return None


def finish(program, errors):
    try:
        code = program.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        sys.exit('orvatest still runs after "Close"')
    if code != 0:
        sys.exit("orvatest ended with exit code %d" % code)


if __name__ == "__main__":
    main()
