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


class Window(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-window-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def test_without_a_display_it_names_headless_and_fails(self):
        run = subprocess.run([driver.BINARY, "--data-dir", self.data_dir], env=driver.display_free_env(),
                             capture_output=True, text=True, timeout=30)
        self.assertNotEqual(run.returncode, 0)
        lines = [line for line in run.stderr.splitlines() if "--headless" in line]
        self.assertEqual(len(lines), 1, run.stderr)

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
    def test_a_software_renderer_shows_its_frames_without_loading_the_gl_driver(self):
        with driver.xvfb_display() as display:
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
