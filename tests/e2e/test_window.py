"""The desktop window: it opens under a display server and saves on close; with SDL's software
renderer it shows its frames without the GL driver; without a display the app says so in one line
that points at --headless."""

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


def display_free_env():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    return env


@contextlib.contextmanager
def xvfb_display():
    """A private Xvfb display of 1280 x 720; yields its name."""
    number = 90 + os.getpid() % 100
    display = ":%d" % number
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # A busy machine may take a while to bring the display server up.
        socket_path = "/tmp/.X11-unix/X%d" % number
        deadline = time.monotonic() + 20
        while not os.path.exists(socket_path) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not os.path.exists(socket_path):
            raise AssertionError("Xvfb did not start")
        yield display
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


class Window(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-window-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def test_without_a_display_it_names_headless_and_fails(self):
        run = subprocess.run([driver.BINARY, "--data-dir", self.data_dir], env=display_free_env(),
                             capture_output=True, text=True, timeout=30)
        self.assertNotEqual(run.returncode, 0)
        lines = [line for line in run.stderr.splitlines() if "--headless" in line]
        self.assertEqual(len(lines), 1, run.stderr)

    def start_window(self, display, **env):
        environment = display_free_env()
        environment["DISPLAY"] = display
        # Under a sanitizer build the X and GL driver libraries that SDL loads and unloads
        # again leave allocations LeakSanitizer can only show as "<unknown module>"; memory
        # errors are still reported.
        environment["ASAN_OPTIONS"] = "detect_leaks=0"
        environment.update(env)
        app = subprocess.Popen([driver.BINARY, "--data-dir", self.data_dir, "--seed", "3"],
                               env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
        time.sleep(2.5)
        if app.poll() is not None:
            self.fail("the window closed by itself: " + app.stderr.read())
        return app

    def close_window(self, app):
        app.send_signal(signal.SIGTERM)  # what closing the window sends
        _, err = app.communicate(timeout=20)
        self.assertEqual(app.returncode, 0, err)

    @unittest.skipUnless(shutil.which("Xvfb"), "Xvfb is not installed")
    def test_window_opens_under_xvfb_and_saves_when_closed(self):
        with xvfb_display() as display:
            app = self.start_window(display)
            self.close_window(app)
            with sqlite3.connect(os.path.join(self.data_dir, "prefs.db")) as db:
                saved = dict(db.execute("select key, value from prefs"))
            self.assertEqual(saved.get("UserName"), "Guest")
            self.assertEqual(saved.get("session"), 1)
            self.assertEqual(saved.get("sound"), 1)  # the switches are saved on close too

    @unittest.skipUnless(shutil.which("Xvfb"), "Xvfb is not installed")
    def test_a_software_renderer_shows_its_frames_without_loading_the_gl_driver(self):
        with xvfb_display() as display:
            app = self.start_window(display, SDL_RENDER_DRIVER="software")
            try:
                with open(f"/proc/{app.pid}/maps") as maps:
                    libraries = {line.split()[-1] for line in maps if "/" in line}
            finally:
                self.close_window(app)
            graphics = sorted(name for name in libraries
                              if any(part in os.path.basename(name)
                                     for part in ("libGL", "_dri.so", "libLLVM")))
            self.assertEqual(graphics, [])

if __name__ == "__main__":
    driver.main()
