"""Quitting does not wait on the network: with a name lookup that takes 30 s in flight, the app
ends well before the lookup could answer."""

import os
import subprocess
import sys
import tempfile
import shutil
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402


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


if __name__ == "__main__":
    driver.main()
