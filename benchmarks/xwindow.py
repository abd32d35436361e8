"""What the window benchmarks share: a private Xvfb display, the app's window on it driven by
xdotool, the process's memory and CPU time from /proc, and the canvas points of the buttons a walk
presses, learnt in a headless run of the same binary through the automation driver.

Renderer paths: "window" is what the window picks by itself, "gl" forces SDL's OpenGL renderer
(Mesa's llvmpipe under Xvfb) and "software" SDL's software renderer."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import driver  # noqa: E402

SEED = 3
PATHS = {"window": {}, "gl": {"SDL_RENDER_DRIVER": "opengl"},
         "software": {"SDL_RENDER_DRIVER": "software"}}


def learn_buttons(binary):
    """Canvas points of the buttons the lobby, Gin, lobby, Hazari walk presses."""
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
        reader, writer = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0",
                                      "1280x720x24", "-nolisten", "tcp"], pass_fds=(writer,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def env(self, extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER")}
        env["DISPLAY"] = self.name
        env.update(extra)
        return env

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


def memory(pid, fields):
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in fields:
                values[key] = int(rest.split()[0]) / 1024
    return values


def cpu_seconds(pid):
    """User and system time of the whole process (all its threads) so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Window:
    """The app (or any program) on a display; the app gets a fresh data folder and the seed."""

    def __init__(self, display, command, extra_env):
        self.display = display
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-bench-")
        args = command + (["--data-dir", self.data_dir, "--seed", str(SEED)]
                          if command[0].endswith("quillmoor") else [])
        self.started = time.monotonic()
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

    def key(self, name, settle):
        """A key press; without a window manager the window under the pointer takes it."""
        subprocess.run(["xdotool", "key", name], env=self.display.env({}), check=True)
        time.sleep(settle)

    def alive(self):
        return self.proc.poll() is None

    def check_alive(self, step):
        if not self.alive():
            raise RuntimeError(f"the app ended before {step}: {self.proc.stderr.read()}")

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


def need_tools(*tools):
    for tool in tools:
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed")
