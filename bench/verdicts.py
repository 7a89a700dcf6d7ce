#!/usr/bin/python3
"""One line per speed target: its name, what was measured, and whether it is
met. Reads the tables run-benchmarks.sh gathers, tab-separated:
  CASES     case, frames/s, x bound, spread, repetitions (the off-screen cases)
  PROGRAMS  case, then the real programs' columns (program_bench.py)
A target whose case was not run (a short run, a filter) says so.

Usage: verdicts.py CASES PROGRAMS"""

import operator
import re
import sys

PROGRAM_COLUMNS = ["paints/s", "shown/s", "CPU ms/paint", "faults/paint", "peak RSS MB",
                   "RSS vs limit", "CPU vs peer"]
GDI_GENERATORS = r"Draw(ColorBands|RedRamp|GreenRamp|BlueRamp)/1920x1080x32"
FRAME_4 = "orvatest 1920x1080x32/4 back buffers"

# (target, table, case pattern, column, comparison, limit); a pattern that
# matches several cases must hold for each.
TARGETS = [
    ("1920x1080x32, 4 back buffers: at least 57 paints/s", "programs", FRAME_4,
     "paints/s", ">=", 57),
    ("1920x1080x32, 4 back buffers: at least 57 shown/s", "programs", FRAME_4,
     "shown/s", ">=", 57),
    ("1920x1080x32, 4 back buffers: CPU at most 5 x the peer's", "programs", FRAME_4,
     "CPU vs peer", "<=", 5),
    ("3840x2160x32, 4 back buffers: at least 20 paints/s", "programs",
     "orvatest 3840x2160x32/4 back buffers", "paints/s", ">=", 20),
    ("1920x1080x32, 1 back buffer: CPU at most 2.5 x the peer's", "programs",
     "orvatest 1920x1080x32/1 back buffers", "CPU vs peer", "<=", 2.5),
    ("windowed 1920x1080: CPU at most 1.7 x the peer's", "programs",
     "orvatest 1920x1080x32/windowed", "CPU vs peer", "<=", 1.7),
    ("every real-program case within its memory limit", "programs", r"orvatest .*",
     "RSS vs limit", "<=", 1),
    ("off-screen redraw 1920x1080x32, 4 back buffers: within 1.5 x its bound", "cases",
     "redraw full-screen/1920x1080x32/4 back buffers", "x bound", "<=", 1.5),
    ("every GDI generator at 1920x1080x32: within 1.5 x its bound", "cases", GDI_GENERATORS,
     "x bound", "<=", 1.5),
]
COMPARE = {">=": operator.ge, "<=": operator.le}


def read(path, columns):
    rows = {}
    try:
        with open(path) as table:
            for line in table:
                fields = line.rstrip("\n").split("\t")
                if len(fields) == len(columns) + 1:
                    rows[fields[0]] = dict(zip(columns, map(float, fields[1:])))
    except FileNotFoundError:
        pass
    return rows


def main():
    tables = {"cases": read(sys.argv[1], ["frames/s", "x bound", "spread", "reps"]),
              "programs": read(sys.argv[2], PROGRAM_COLUMNS)}
    print("\nTargets (met: every case it names holds it)")
    width = max(len(t[0]) for t in TARGETS)
    for target, table, pattern, column, comparison, limit in TARGETS:
        found = {name: row[column] for name, row in tables[table].items()
                 if re.fullmatch(pattern + r"(/real_time)?", name)}
        if not found:
            print("  %-*s  not measured in this run" % (width, target))
            continue
        failing = {n: v for n, v in found.items() if not COMPARE[comparison](v, limit)}
        worst = (max if comparison == "<=" else min)(found.items(), key=lambda item: item[1])
        shown = "%.2f" % worst[1] if len(found) == 1 else "worst %.2f (%s)" % (worst[1], worst[0])
        print("  %-*s  %-7s  %s" % (width, target, "NOT MET" if failing else "met", shown))


if __name__ == "__main__":
    main()
