"""The desktop window: it opens under a display server and saves on close; with SDL's software
renderer (asked for, or chosen where OpenGL would be drawn by the CPU) it shows its frames without
the GL driver; without a display the app says so in one line that points at --headless."""

import contextlib
import os
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time
import unittest

import driver


class WindowRun:
    """Starts the real window on a data folder of its own and reads what it stored."""

    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-window-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def start_window(self, display, **env):
        app = subprocess.Popen([driver.BINARY, "--data-dir", self.data_dir, "--seed", "3"],
                               env=driver.window_env(display, **env), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        self.wait_until_started(app)
        return app

    def wait_until_started(self, app):
        """Waits for the session count the app stores once it is up: a close before that has
        no player to save yet, and a loaded machine (or a sanitizer build) can take seconds."""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if app.poll() is not None:
                self.fail("the window closed by itself: " + app.stderr.read())
            if self.stored_prefs().get("session") is not None:
                return
            time.sleep(0.1)
        app.kill()
        self.fail("the window did not start within a minute")

    def stored_prefs(self):
        path = os.path.join(self.data_dir, "prefs.db")
        if not os.path.exists(path):
            return {}
        try:
            with contextlib.closing(sqlite3.connect("file:%s?mode=ro" % path, uri=True)) as db:
                return dict(db.execute("select key, value from prefs"))
        except sqlite3.Error:
            return {}  # the app is still creating the file

    def close_window(self, app):
        app.send_signal(signal.SIGTERM)  # what closing the window sends
        _, err = app.communicate(timeout=20)
        self.assertEqual(app.returncode, 0, err)


class Window(WindowRun, unittest.TestCase):
    def test_without_a_display_it_names_headless_and_fails(self):
        run = subprocess.run([driver.BINARY, "--data-dir", self.data_dir], env=driver.display_free_env(),
                             capture_output=True, text=True, timeout=30)
        self.assertNotEqual(run.returncode, 0)
        lines = [line for line in run.stderr.splitlines() if "--headless" in line]
        self.assertEqual(len(lines), 1, run.stderr)

    @unittest.skipUnless(shutil.which("Xvfb"), "Xvfb is not installed")
    def test_window_opens_under_xvfb_and_saves_when_closed(self):
        with driver.xvfb_display() as display:
            app = self.start_window(display)
            self.close_window(app)
            saved = self.stored_prefs()
            self.assertEqual(saved.get("UserName"), "Guest")
            self.assertEqual(saved.get("session"), 1)
            self.assertEqual(saved.get("sound"), 1)  # the switches are saved on close too

    @unittest.skipUnless(shutil.which("Xvfb"), "Xvfb is not installed")
    def test_software_drawing_shows_its_frames_without_loading_the_gl_driver(self):
        # Asked for by name, and chosen by the window itself on a display that offers no direct
        # rendering (Xvfb), where OpenGL would be drawn by the CPU.
        for env in ({"SDL_RENDER_DRIVER": "software"}, {}):
            with self.subTest(env=env), driver.xvfb_display() as display:
                # A data folder of its own: the app counts as started once it has stored there.
                shutil.rmtree(self.data_dir, ignore_errors=True)
                self.data_dir = tempfile.mkdtemp(prefix="quillmoor-window-")
                app = self.start_window(display, **env)
                try:
                    with open(f"/proc/{app.pid}/maps") as maps:
                        libraries = {line.split()[-1] for line in maps if "/" in line}
                finally:
                    self.close_window(app)
                graphics = sorted(name for name in libraries
                                  if any(part in os.path.basename(name)
                                         for part in ("libGL", "_dri.so", "libLLVM")))
                self.assertEqual(graphics, [])


def canvas_positions(*steps):
    """Where the headless app places each button (canvas points), pressing each in turn."""
    with driver.App(driver.BINARY, seed=3) as app:
        app.until_lobby()
        places = []
        for command in steps:
            places.append(app.ok("find", command=command)["position"])
            app.ok("press", command=command)
            app.ok("wait", seconds=1)
        return places


class WindowWithoutManager(WindowRun, unittest.TestCase):
    """Full screen and resizing on a bare X server: the picture and the clicks follow the size the
    window really has."""

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True, timeout=20).stdout

    def geometry(self):
        shell = self.xdotool("getwindowgeometry", "--shell", self.window)
        fields = dict(line.split("=", 1) for line in shell.split())
        return [int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")]

    def until_geometry(self, expected):
        deadline = time.monotonic() + 20
        while self.geometry() != expected:
            if time.monotonic() > deadline:
                self.fail(f"the window is {self.geometry()}, not {expected}")
            time.sleep(0.1)

    def click_canvas(self, point, geometry):
        """Clicks where the letter-boxed canvas shows `point` in a window of `geometry`."""
        x, y, width, height = geometry
        scale = min(width / 1280, height / 720)
        left = x + (width - 1280 * scale) / 2
        top = y + (height - 720 * scale) / 2
        self.xdotool("mousemove", "--sync", str(round(left + point[0] * scale)),
                     str(round(top + point[1] * scale)), "click", "1")
        time.sleep(1.5)  # the screen opened by the click finishes its opening tween

    @unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xdotool"),
                         "Xvfb and xdotool are needed")
    def test_full_screen_and_a_resize_keep_clicks_on_what_is_drawn(self):
        setting, sound, vibrate = canvas_positions("setting", "sound", "vibrate")
        with driver.xvfb_display("1920x1080") as display:
            self.env = driver.window_env(display)
            app = self.start_window(display)
            try:
                self.window = self.xdotool("search", "--sync", "--pid", str(app.pid)).split()[-1]
                start = self.geometry()
                self.assertEqual(start[2:], [1280, 720])
                self.xdotool("mousemove", "--sync", str(start[0] + 640), str(start[1] + 360))
                self.xdotool("key", "F11")
                self.until_geometry([0, 0, 1920, 1080])
                self.click_canvas(setting, [0, 0, 1920, 1080])
                self.click_canvas(sound, [0, 0, 1920, 1080])
                self.xdotool("key", "F11")  # back to the window it was
                self.until_geometry(start)
                self.xdotool("windowsize", self.window, "960", "720")
                self.until_geometry(start[:2] + [960, 720])
                self.click_canvas(vibrate, start[:2] + [960, 720])
            finally:
                self.close_window(app)
        saved = self.stored_prefs()
        self.assertEqual((saved.get("sound"), saved.get("vibrate")), (0, 0))


if __name__ == "__main__":
    driver.main()
