"""libcurl and SDL_mixer are opened when first needed, not by the loader: a headless run through
the lobby to a table and back maps neither; the first HTTP request maps libcurl and works; a
window with a sound device maps SDL_mixer."""

import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import driver
from test_ads import ONLY_REWARDED, ConfigServer

CURL = "libcurl.so"
MIXER = "libSDL2_mixer"
LOADED_MIXER = "I: libSDL2_mixer-2.0.so.0 loaded on first use"


def mapped(pid, prefix):
    """True when process pid has mapped a file whose name starts with prefix."""
    with open(f"/proc/{pid}/maps") as maps:
        return any(os.path.basename(line.split()[-1]).startswith(prefix)
                   for line in maps if "/" in line)


class HeadlessRuns(unittest.TestCase):
    def test_lobby_to_a_table_and_back_maps_neither_library(self):
        app = driver.App(driver.BINARY, seed=4)
        try:
            pid = app.proc.pid
            app.ok("until", state="scene", equals="Dashboard", timeout=5)
            self.assertTrue(mapped(pid, "libSDL2-2.0"))  # the maps are read as they should be
            app.ok("wait", seconds=0.5)
            app.call("GS.LoadPlayScene", "ginrummy", 2, 5000, 50)
            app.ok("until", state="table.COUNT", equals=1, timeout=20)
            app.ok("until", state="table.userTurn", equals=True, timeout=40)
            app.ok("press", command="back")
            app.ok("wait", seconds=1)
            app.ok("press", command="exit")
            app.ok("until", state="scene", equals="Dashboard", timeout=5)
            app.ok("wait", seconds=1)
            self.assertFalse(mapped(pid, CURL))
            self.assertFalse(mapped(pid, MIXER))
        finally:
            log = app.close()
        self.assertNotIn("loaded on first use", log)

    def test_the_first_request_maps_libcurl_and_is_answered(self):
        server = ConfigServer({"/config": (200, ONLY_REWARDED)})
        app = driver.App(driver.BINARY, seed=3, extra_args=["--ads-url", server.url("/config")])
        try:
            app.until_real("ads.config", "loaded")
            self.assertEqual(app.state()["ads"]["sets"][0]["rewarded"], "house-rewarded-knock")
            self.assertTrue(mapped(app.proc.pid, CURL))
            self.assertFalse(mapped(app.proc.pid, MIXER))
        finally:
            log = app.close()
            server.stop()
        self.assertIn("I: libcurl.so.4 loaded on first use", log)
        self.assertEqual([r["path"] for r in server.requests], ["/config"])


@unittest.skipUnless(shutil.which("Xvfb"), "Xvfb is not installed")
class WindowRun(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-window-")
        self.addCleanup(shutil.rmtree, self.data_dir, ignore_errors=True)
        self.display = self.enterContext(driver.xvfb_display())

    def test_a_window_with_a_sound_device_opens_the_mixer(self):
        # SDL's dummy driver is a sound device that needs no sound card.
        env = driver.window_env(self.display, SDL_AUDIODRIVER="dummy")
        app = subprocess.Popen([driver.BINARY, "--data-dir", self.data_dir, "--seed", "3",
                                "--probe-url", "http://127.0.0.1:9/"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(app.stderr), daemon=True)
        reader.start()
        try:
            # The device opens before the first frame; a busy machine may take a while to get there.
            deadline = time.monotonic() + 30
            while (not any(LOADED_MIXER in line for line in lines) and app.poll() is None
                   and time.monotonic() < deadline):
                time.sleep(0.05)
            opened = mapped(app.pid, MIXER)
        finally:
            app.kill()  # closing and saving is the window test's; this one only looks
            app.wait(timeout=30)
            reader.join(timeout=30)
        log = "".join(lines)
        self.assertIn(LOADED_MIXER, log)
        self.assertTrue(opened, log[-3000:])
        self.assertNotIn("running silent", log)

if __name__ == "__main__":
    driver.main()
