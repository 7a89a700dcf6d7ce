#!/usr/bin/python3
"""The real programs measured from outside, each beside a plain GTK peer in
the same run, every case in an X server of its own.

- orvatest, driven as a user drives it (xdotool clicks on its dialog), runs
  the full-screen flip test at 1920x1080x32 with 0, 1 and 4 back buffers and
  at 3840x2160x32 with 4; gtk_frame_peer paints the same picture every frame.
  For each: paints per second (frame-sized buffers allocated, counted by the
  preloaded paint_counter), frames shown per second (changes of the screen,
  from frame_watch), CPU time and minor page faults per paint, peak RSS.
- orvacfg against gtk_dialog_peer: time from start until the dialog is mapped.

Usage: program_bench.py BIN_DIR [SECONDS [PROGRAM_DIR]]
  SECONDS per case (default 4); orvatest and orvacfg from PROGRAM_DIR
  (default BIN_DIR), so that another build's programs can be measured."""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

DEADLINE = 30.0
# (screen and mode, back buffers, full-screen)
FRAME_CASES = [((1920, 1080), 0, True), ((1920, 1080), 1, True), ((1920, 1080), 4, True),
               ((3840, 2160), 4, True), ((1920, 1080), 0, False)]
STARTS = 5  # dialog starts per program


def wait_for(what, condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise RuntimeError("timed out waiting for " + what)
        time.sleep(0.05)


class Server:
    """An Xvfb of its own, with the display number it picked."""

    def __init__(self, width, height):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset", "-screen", "0",
             "%dx%dx24" % (width, height)],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number, GDK_BACKEND="x11", NO_AT_BRIDGE="1",
                        GTK_A11Y="none")

    def run(self, *args, **kwargs):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                              timeout=DEADLINE, **kwargs)

    def close(self):
        self.process.terminate()
        self.process.wait()


def window_shown(server, title):
    found = server.run("xdotool", "search", "--onlyvisible", "--name", "^" + title + "$")
    return found.stdout.split()[:1]


def process_counters(pid):
    """CPU seconds and minor faults so far, peak RSS in MB."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    faults = int(fields[7])
    peak = 0.0
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1]) / 1024
    return cpu, faults, peak


class PaintCounter:
    def __init__(self):
        handle, self.path = tempfile.mkstemp(prefix="orva-paints-")
        os.write(handle, bytes(8))
        os.close(handle)

    def read(self):
        with open(self.path, "rb") as counter:
            return int.from_bytes(counter.read(8), "little")

    def remove(self):
        os.unlink(self.path)


def start_flip_test(server, back_buffers, fullscreen):
    """The dialog, wherever it opened on a bare X server: the 2D Graphics
    page, the test, the last mode (the screen's own at 32 bits), windowed or
    full-screen, the back buffers, Run. Points are given from the dialog's
    top-left corner."""
    xdo = lambda *args: server.run("xdotool", *args, check=True)
    dialog = wait_for("the main dialog", lambda: window_shown(server, "ORVA Test App"))
    # Clicks go to what is on the screen: the dialog's controls must be drawn.
    wait_for("the main dialog drawn", lambda: drawn(server, dialog[0]))
    origin = xdo("getwindowgeometry", "--shell", dialog[0]).stdout
    left = int(re.search(r"^X=(-?\d+)", origin, re.M).group(1))
    top = int(re.search(r"^Y=(-?\d+)", origin, re.M).group(1))
    at = lambda x, y: ("mousemove", str(left + x), str(top + y))
    xdo(*at(149, 26), "click", "1")        # 2D Graphics tab
    time.sleep(0.3)
    xdo(*at(128, 112), "click", "1")       # Page Flipping and Direct Access
    xdo(*at(470, 112), "click", "1", "key", "End")  # last resolution
    if not fullscreen:
        xdo(*at(30, 343), "click", "1")    # Windowed
    xdo(*at(535, 331), "click", "--repeat", "3", "1")  # back buffers field
    xdo("key", "ctrl+a", "type", str(back_buffers))
    xdo("key", "Tab")
    xdo(*at(578, 403), "click", "1")       # Run test
    wait_for("the test window", lambda: window_shown(server, "DDraw Flipping test"))


def drawn(server, window):
    """Whether the window's pixels hold more than its background."""
    shot = subprocess.run(["import", "-window", window, "png:-"], env=server.env,
                          capture_output=True, timeout=DEADLINE)
    if shot.returncode != 0:
        return False
    colours = subprocess.run(["identify", "-format", "%k", "-"], input=shot.stdout,
                             capture_output=True, timeout=DEADLINE).stdout.strip()
    return colours.isdigit() and int(colours) > 4


def record(row):
    """Appends a row to the file ORVA_BENCH_PROGRAM_TABLE names, tab-separated,
    for the verdicts that run-benchmarks.sh prints last."""
    path = os.environ.get("ORVA_BENCH_PROGRAM_TABLE")
    if path:
        with open(path, "a") as table:
            table.write("\t".join(str(v) for v in row) + "\n")


def measure(server, pid, counter, seconds):
    time.sleep(min(1.0, seconds))  # past the first frames
    paints0 = counter.read()
    cpu0, faults0, _ = process_counters(pid)
    started = time.monotonic()
    watch = server.run(os.path.join(BIN, "frame_watch"), "damage", str(seconds))
    elapsed = time.monotonic() - started
    paints = counter.read() - paints0
    cpu1, faults1, peak = process_counters(pid)
    shown = int(watch.stdout.strip() or 0)
    per = max(paints, 1)
    return {"paints/s": paints / elapsed, "shown/s": shown / elapsed,
            "CPU ms/paint": 1000 * (cpu1 - cpu0) / per, "faults/paint": (faults1 - faults0) / per,
            "peak RSS MB": peak}


def run_frame_case(size, back_buffers, fullscreen, seconds, program):
    server = Server(*size)
    counter = PaintCounter()
    env = dict(server.env, LD_PRELOAD=os.path.join(BIN, "libpaint_counter.so"),
               ORVA_BENCH_PAINTS=counter.path)
    if program == "orvatest":
        config = tempfile.TemporaryDirectory()
        env["XDG_CONFIG_HOME"] = config.name
        process = subprocess.Popen([os.path.join(PROGRAMS, "orvatest")], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        command = [os.path.join(BIN, "gtk_frame_peer"), str(size[0]), str(size[1])]
        if not fullscreen:
            command.append("windowed")
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
    try:
        if program == "orvatest":
            start_flip_test(server, back_buffers, fullscreen)
        else:
            wait_for("the peer window", lambda: window_shown(server, "GTK frame peer"))
        return measure(server, process.pid, counter, seconds)
    finally:
        process.kill()
        process.wait()
        counter.remove()
        server.close()


def surfaces_mb(size, back_buffers):
    return size[0] * size[1] * 4 * (1 + back_buffers) / (1024 * 1024)


def dialog_start_ms(server, title, command):
    result = server.run(os.path.join(BIN, "frame_watch"), "map", title, *command)
    if result.returncode != 0:
        raise RuntimeError(result.stderr.strip())
    return float(result.stdout.strip())


def main():
    global BIN, PROGRAMS
    BIN = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 4.0
    PROGRAMS = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else BIN
    starts = STARTS if seconds >= 1 else 1
    with open(os.path.join(PROGRAMS, "orvatest"), "rb") as program:
        if b"libasan.so" in program.read():
            print("\nReal programs: not measured in a sanitizer build")
            return
    columns = ["paints/s", "shown/s", "CPU ms/paint", "faults/paint", "peak RSS MB"]
    print("\nReal programs, %.1f s a case (peer: plain GTK painting the same "
          "picture every frame, in the same kind of window)" % seconds)
    print("  paints/s      paint events the program handled a second (frame-sized buffers it drew)")
    print("  shown/s       frames that reached the screen a second (changes the X server saw)")
    print("  CPU ms/paint  CPU time of all the program's threads per paint")
    print("  faults/paint  minor page faults per paint")
    print("  peak RSS MB   the most memory the process held")
    print("  RSS vs limit  peak RSS over 1.3 x the peer's plus the surfaces the test asks for;")
    print("                at most 1 is within the limit")
    print("  CPU vs peer   CPU ms/paint over the peer's; the peer does less (no DirectDraw copies)")
    print("%-34s" % "case" + "".join("%14s" % c for c in columns) + "%16s%16s" % ("RSS vs limit", "CPU vs peer"))
    for size, back_buffers, fullscreen in FRAME_CASES:
        mode = "%dx%dx32" % size
        peer = run_frame_case(size, back_buffers, fullscreen, seconds, "peer")
        real = run_frame_case(size, back_buffers, fullscreen, seconds, "orvatest")
        # Windowed, the test asks for its primary (the desktop) and one
        # surface of the window's size.
        allowance = 1.3 * peer["peak RSS MB"] + surfaces_mb(size, 1 if not fullscreen else
                                                            back_buffers)
        kind = "%d back buffers" % back_buffers if fullscreen else "windowed"
        cpu_ratio = real["CPU ms/paint"] / max(peer["CPU ms/paint"], 1e-9)
        record(["orvatest %s/%s" % (mode, kind)] + [real[c] for c in columns] +
               [real["peak RSS MB"] / allowance, cpu_ratio])
        for name, row, extra in (("orvatest %s/%s" % (mode, kind), real, "%16.2f%16.2f" %
                                  (real["peak RSS MB"] / allowance, cpu_ratio)),
                                 ("gtk peer %s%s" % (mode, "" if fullscreen else " windowed"),
                                  peer, "")):
            print("%-34s" % name + "".join("%14.1f" % row[c] if c != "faults/paint" else
                                           "%14.2f" % row[c] for c in columns) + extra)
        sys.stdout.flush()

    server = Server(1920, 1080)
    try:
        config = tempfile.TemporaryDirectory()
        server.env["XDG_CONFIG_HOME"] = config.name
        times = {"orvacfg": [], "gtk_dialog_peer": []}
        for _ in range(starts):  # alternating, so both see the same machine
            times["orvacfg"].append(
                dialog_start_ms(server, "ORVA Config", [os.path.join(PROGRAMS, "orvacfg")]))
            times["gtk_dialog_peer"].append(
                dialog_start_ms(server, "ORVA Config peer", [os.path.join(BIN, "gtk_dialog_peer")]))
    finally:
        server.close()
    cfg = statistics.median(times["orvacfg"])
    peer = statistics.median(times["gtk_dialog_peer"])
    print("\nDialog start until shown, median of %d starts each, alternating (ms)" % starts)
    print("  from the start of the process until its dialog is mapped; the peer is plain GTK")
    print("  showing the same dialog and probing OpenGL the same way")
    print("%-34s%10s%10s%10s" % ("program", "median", "fastest", "slowest"))
    for name, values in times.items():
        print("%-34s%10.1f%10.1f%10.1f" % (name, statistics.median(values), min(values),
                                           max(values)))
    print("%-34s%10.2f" % ("orvacfg x peer", cfg / peer))
    record(["orvacfg start x peer", cfg / peer])


if __name__ == "__main__":
    main()
