#!/usr/bin/env python3
"""The window's memory as a player meets it, on each renderer path under Xvfb: the idle dashboard,
then a Gin table, back to the lobby, then a Hazari table. Each step reports the peak (VmHWM) and
current (VmRSS) resident memory of the process, with its anonymous and file-backed parts; the
medians of the runs are printed last. The floor is `window_baseline`: the same window and renderer
with nothing loaded, the video and graphics drivers' own share.

Paths: "gl" is SDL's default (OpenGL; Mesa's llvmpipe under Xvfb), "software" sets
SDL_RENDER_DRIVER=software. The buttons are found by the automation driver in a headless run of the
same binary and then clicked in the window with xdotool, so the walk follows the layout.

Usage: benchmarks/window_memory.py [--build DIR] [--runs N] [--paths gl,software] [--shots DIR]
Needs Xvfb and xdotool (and ImageMagick's `import` for --shots)."""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import driver  # noqa: E402

SEED = 3
PATHS = {"gl": {}, "software": {"SDL_RENDER_DRIVER": "software"}}
FIELDS = ("VmHWM", "VmRSS", "RssAnon", "RssFile")


def learn_buttons(binary):
    """Canvas points of the buttons the walk presses, read in a headless run of the same walk."""
    app = driver.App(binary, seed=SEED)
    try:
        app.ok("until", state="dashboard.userChip", timeout=30)
        app.ok("wait", seconds=1)
        spots = {}

        def press(name, wait=0.5, **address):
            spots[name] = app.ok("find", **address)["position"]
            app.ok("press", **address)
            app.ok("wait", seconds=wait)

        press("gin", command="ginrummy")
        spots["ginPlay"] = app.ok("find", command="play")["position"]
        app.press_and_load("GinPlaying", command="play")
        app.ok("wait", seconds=2)
        press("back", command="back")
        spots["exit"] = app.ok("find", command="exit")["position"]
        app.press_and_load("Dashboard", command="exit")
        app.ok("wait", seconds=1)
        press("hazari", command="hazari")
        spots["hazariPlay"] = app.ok("find", command="play")["position"]
        app.press_and_load("HazariPlaying", command="play")
        return spots
    finally:
        app.close()


class Display:
    """A private Xvfb display of 1280 x 720."""

    def __init__(self):
        self.number = 200 + os.getpid() % 400
        while os.path.exists(f"/tmp/.X11-unix/X{self.number}"):
            self.number += 1
        self.name = f":{self.number}"
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x720x24", "-nolisten",
                                      "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while not os.path.exists(f"/tmp/.X11-unix/X{self.number}"):
            if time.monotonic() > deadline:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.1)

    def env(self, extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER")}
        env["DISPLAY"] = self.name
        env.update(extra)
        return env

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


def memory(pid):
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in FIELDS:
                values[key] = int(rest.split()[0]) / 1024
    return values


class Window:
    def __init__(self, display, command, extra_env):
        self.display = display
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-memory-")
        args = command + (["--data-dir", self.data_dir, "--seed", str(SEED)]
                          if command[0].endswith("quillmoor") else [])
        self.proc = subprocess.Popen(args, env=display.env(extra_env), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True)
        self.origin = None

    def find_origin(self):
        """Where the window's canvas sits on the screen (no window manager: no frame)."""
        env = self.display.env({})
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], env=env,
                                   capture_output=True, text=True)
            for window in found.stdout.split():
                geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                          env=env, capture_output=True, text=True).stdout
                fields = dict(line.split("=", 1) for line in geometry.split())
                if fields.get("WIDTH") == "1280":
                    self.origin = (int(fields["X"]), int(fields["Y"]))
                    return
            time.sleep(0.2)
        raise RuntimeError("the window did not appear")

    def click(self, point, settle):
        x, y = self.origin[0] + round(point[0]), self.origin[1] + round(point[1])
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       env=self.display.env({}), check=True)
        time.sleep(settle)

    def alive(self):
        return self.proc.poll() is None

    def screenshot(self, file):
        subprocess.run(["import", "-window", "root", "-display", self.display.name, file],
                       check=True)

    def close(self):
        if self.alive():
            self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.data_dir, ignore_errors=True)


def walk(binary, spots, path, shots):
    """One run of the app on one path: {step: memory}."""
    display = Display()
    window = Window(display, [binary], PATHS[path])
    steps = {}
    try:
        window.find_origin()

        def note(step, wait):
            time.sleep(wait)
            if not window.alive():
                raise RuntimeError(f"the app ended before {step}: {window.proc.stderr.read()}")
            steps[step] = memory(window.proc.pid)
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
        return {"bare window": memory(window.proc.pid)}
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
    parser.add_argument("--paths", default="gl,software")
    parser.add_argument("--shots", help="folder for a screenshot of each step")
    options = parser.parse_args()
    binary = os.path.abspath(os.path.join(options.build, "quillmoor"))
    bare = os.path.abspath(os.path.join(options.build, "benchmarks", "window_baseline"))
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed")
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
