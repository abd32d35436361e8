#!/usr/bin/env python3
"""The window's CPU use as a player meets it, under Xvfb, in per cent of one core (process CPU
time over wall time): the idle dashboard, a Gin table during the robots' turns and while the user
thinks, and a Hazari table while the user thinks. Several builds and renderer paths are measured
in turns, so the machine's load falls on all alike; medians of the runs are printed last.

The walk (seed 3): the dashboard rests, then Gin Rummy's Play; at the user's first turn P passes
and the two robots play theirs; then the user's turn waits for a move. Back to the lobby, then
Hazari's Play, whose first moment is the user's arrangement. The buttons are found by the
automation driver in a headless run of the first binary (see xwindow.py).

Usage: benchmarks/window_cpu.py [--runs N] [--paths window,gl,software] [--idle S] BUILD [BUILD...]
e.g.   benchmarks/window_cpu.py /work/perf-old build
Needs Xvfb and xdotool."""

import argparse
import os
import statistics
import sys
import time

from xwindow import PATHS, Display, Window, cpu_seconds, learn_buttons, need_tools

# Seconds after Gin's Play: the user's first turn has come by PASS_AT; the robots then play from
# about 0.6 s after the pass to about 6.8 s after it (measured headless with seed 3).
PASS_AT = 8.0
ROBOTS = (0.8, 5.5)  # start after the pass, length
THINKING_FROM = 17.0
THINKING = 10.0
HAZARI_FROM = 10.0


class Meter:
    def __init__(self, window):
        self.window = window

    def over(self, step, seconds):
        """Per cent of a core the app used during the next `seconds`."""
        self.window.check_alive(step)
        pid = self.window.proc.pid
        cpu, wall = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        self.window.check_alive(step)
        return 100 * (cpu_seconds(pid) - cpu) / (time.monotonic() - wall)


def sleep_until(moment):
    time.sleep(max(0.0, moment - time.monotonic()))


def walk(binary, spots, path, idle):
    display = Display()
    window = Window(display, [binary], PATHS[path])
    meter = Meter(window)
    figures = {}
    try:
        window.find_origin()
        time.sleep(10)
        figures["dashboard idle"] = meter.over("the dashboard", idle)
        window.click(spots["gin"], 1)
        window.click(spots["ginPlay"], 0)
        play = time.monotonic()
        sleep_until(play + PASS_AT)
        window.key("p", 0)
        passed = time.monotonic()
        sleep_until(passed + ROBOTS[0])
        figures["gin robots' turns"] = meter.over("the robots' turns", ROBOTS[1])
        sleep_until(play + THINKING_FROM)
        figures["gin user thinks"] = meter.over("the user's turn", THINKING)
        window.click(spots["back"], 1)
        window.click(spots["exit"], 0)
        time.sleep(4)
        window.click(spots["hazari"], 1)
        window.click(spots["hazariPlay"], 0)
        time.sleep(HAZARI_FROM)
        figures["hazari user thinks"] = meter.over("the Hazari table", THINKING)
    finally:
        window.close()
        display.close()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--paths", default="window,gl,software")
    parser.add_argument("--idle", type=float, default=30, help="seconds of the idle dashboard")
    parser.add_argument("builds", nargs="+")
    options = parser.parse_args()
    need_tools("Xvfb", "xdotool")
    binaries = [os.path.abspath(os.path.join(build, "quillmoor")) for build in options.builds]
    spots = learn_buttons(binaries[0])
    runs = {}
    for run in range(options.runs):
        for path in options.paths.split(","):
            for build, binary in zip(options.builds, binaries):
                figures = walk(binary, spots, path, options.idle)
                runs.setdefault((build, path), []).append(figures)
                cells = "  ".join(f"{k} {v:6.2f}" for k, v in figures.items())
                print(f"run {run + 1} {path:<9} {build:<24} {cells}  (% of a core)", flush=True)
    print(f"medians of {options.runs} runs, % of a core")
    for (build, path), figures in runs.items():
        cells = "  ".join(f"{k} {statistics.median(f[k] for f in figures):6.2f}"
                          for k in figures[0])
        print(f"  {path:<9} {build:<24} {cells}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
