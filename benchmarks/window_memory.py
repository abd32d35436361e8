#!/usr/bin/env python3
"""The window's memory as a player meets it, on each renderer path under Xvfb: the idle dashboard,
then a Gin table, back to the lobby, then a Hazari table. Each step reports the peak (VmHWM) and
current (VmRSS) resident memory of the process, with its anonymous and file-backed parts; the
medians of the runs are printed last. The floor is `window_baseline`: the same window and renderer
with nothing loaded, the video and graphics drivers' own share.

Paths (see xwindow.py): "window" is the renderer the window picks by itself, "gl" forces OpenGL
(Mesa's llvmpipe under Xvfb), "software" SDL's software renderer. The buttons are found by the automation driver in a headless run of the
same binary and then clicked in the window with xdotool, so the walk follows the layout.

Usage: benchmarks/window_memory.py [--build DIR] [--runs N] [--paths window,gl,software] [--shots DIR]
Needs Xvfb and xdotool (and ImageMagick's `import` for --shots)."""

import argparse
import os
import statistics
import sys
import time

from xwindow import HERE, PATHS, Display, Window, learn_buttons, memory, need_tools

FIELDS = ("VmHWM", "VmRSS", "RssAnon", "RssFile")


def walk(binary, spots, path, shots):
    """One run of the app on one path: {step: memory}."""
    display = Display()
    window = Window(display, [binary], PATHS[path])
    steps = {}
    try:
        window.find_origin()

        def note(step, wait):
            time.sleep(wait)
            window.check_alive(step)
            steps[step] = memory(window.proc.pid, FIELDS)
            if shots:
                window.screenshot(os.path.join(shots, f"{path}_{step}.png"))

        note("dashboard", 16)
        window.click(spots["gin"], 1)
        window.click(spots["ginPlay"], 0)
        note("gin table", 10)
        window.click(spots["back"], 1)
        window.click(spots["exit"], 0)
        note("lobby again", 4)
        window.click(spots["hazari"], 1)
        window.click(spots["hazariPlay"], 0)
        note("hazari table", 10)
    finally:
        window.close()
        display.close()
    return steps


def baseline(binary, path):
    display = Display()
    window = Window(display, [binary], PATHS[path])
    try:
        window.find_origin()
        time.sleep(4)
        return {"bare window": memory(window.proc.pid, FIELDS)}
    finally:
        window.close()
        display.close()


def print_steps(title, steps):
    print(title)
    for step, values in steps.items():
        cells = "  ".join(f"{key} {values.get(key, 0):6.1f}" for key in FIELDS)
        print(f"  {step:<13} {cells}  (MB)")
    sys.stdout.flush()


def medians(runs):
    out = {}
    for step in runs[0]:
        out[step] = {key: statistics.median(run[step][key] for run in runs) for key in FIELDS}
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--paths", default="window,gl,software")
    parser.add_argument("--shots", help="folder for a screenshot of each step")
    options = parser.parse_args()
    binary = os.path.abspath(os.path.join(options.build, "quillmoor"))
    bare = os.path.abspath(os.path.join(options.build, "benchmarks", "window_baseline"))
    need_tools("Xvfb", "xdotool")
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    spots = learn_buttons(binary)
    summary = {}
    for path in options.paths.split(","):
        runs = []
        for run in range(options.runs):
            runs.append(walk(binary, spots, path, options.shots if run == 0 else None))
            print_steps(f"{path}, run {run + 1}", runs[-1])
        floor = baseline(bare, path) if os.path.exists(bare) else {}
        summary[path] = {**medians(runs), **floor}
    for path, steps in summary.items():
        print_steps(f"{path}: medians of {options.runs} runs, and the bare window", steps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
