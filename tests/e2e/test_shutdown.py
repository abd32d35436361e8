"""Quitting does not wait on the network: with a name lookup that takes 30 s in flight, the app
ends well before the lookup could answer. SIGTERM and SIGINT at a table save and end the app at
once, without the close question the window's close button gets there."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import shutil
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import choose_table, purse  # noqa: E402


class ShutdownTest(unittest.TestCase):
    def test_quit_with_a_lookup_in_flight_does_not_wait_for_it(self):
        shim = os.path.join(os.path.dirname(driver.BINARY), "libqm_slow_dns.so")
        self.assertTrue(os.path.exists(shim), shim)
        data_dir = tempfile.mkdtemp(prefix="quillmoor-e2e-")
        env = dict(os.environ, LD_PRELOAD=shim,
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
        commands = '{"op":"wait","seconds":2}\n{"op":"quit"}\n'
        try:
            run = subprocess.run(
                [driver.BINARY, "--headless", "--drive", "--online", "--data-dir", data_dir,
                 "--probe-url", "http://unanswered.example/", "--ads-url",
                 "http://unanswered.example/ads"],
                input=commands, capture_output=True, text=True, env=env, timeout=15)
        finally:
            shutil.rmtree(data_dir, ignore_errors=True)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        self.assertEqual(run.stdout.count('"ok":true'), 2, run.stdout)


class SlowCloudWriteTest(unittest.TestCase):
    """Play Games writes the cloud save on a thread of its own and answers through the main
    thread's queue: quitting while a write is under way waits for that write, and nothing it
    does at the end touches what the app has already taken down (a sanitized build reports any
    such touch, and the driver fails the test on it)."""

    def test_quit_while_a_cloud_write_is_slow_ends_cleanly_and_keeps_the_save(self):
        shim = os.path.join(os.path.dirname(driver.BINARY), "libqm_slow_cloud.so")
        self.assertTrue(os.path.exists(shim), shim)
        root = tempfile.mkdtemp(prefix="quillmoor-slow-cloud-")
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        cloud, mark = os.path.join(root, "cloud"), os.path.join(root, "writing")
        env = dict(os.environ, LD_PRELOAD=shim, QM_SLOW_MARK=mark,
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
        app = App(driver.BINARY, seed=3, data_dir=os.path.join(root, "data"), env=env,
                  extra_args=["--online", "--cloud-dir", cloud, "--probe-url",
                              "http://127.0.0.1:9/", "--ads-url", "ads/missing.json"])
        try:
            app.until_lobby()  # the lobby signs in and synchronises, which writes the save
            deadline = time.monotonic() + 20
            while not os.path.exists(mark):
                self.assertLess(time.monotonic(), deadline, "no cloud write began")
                app.ok("wait", seconds=0.05)
        finally:
            stderr = app.close()  # quits while the write's rename is still sleeping
        self.assertEqual(app.proc.returncode, 0, stderr[-3000:])
        save = os.path.join(cloud, "Quillmoor.sav")
        self.assertTrue(os.path.exists(save) and os.path.getsize(save) > 0, os.listdir(cloud))


class StopSignalTest(unittest.TestCase):
    def test_term_and_int_at_a_table_save_and_exit(self):
        for stop in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=stop.name):
                data_dir = tempfile.mkdtemp(prefix="quillmoor-e2e-")
                self.addCleanup(shutil.rmtree, data_dir, ignore_errors=True)
                app = App(driver.BINARY, seed=5, data_dir=data_dir)
                try:
                    app.until_lobby()
                    choose_table(app, "ginrummy", 2, 0, 0)
                    held = purse(app.state())
                    os.kill(app.proc.pid, stop)
                    app.proc.wait(timeout=10)
                finally:
                    stderr = app.close()
                self.assertEqual(app.proc.returncode, 0, stderr[-2000:])
                self.assertIn(f"{stop.name}: saving and closing", stderr)
                with App(driver.BINARY, seed=6, data_dir=data_dir) as again:
                    again.until_lobby()
                    self.assertEqual(purse(again.state()), held)


if __name__ == "__main__":
    driver.main()
