"""The test client itself: a chatty app must not stall it."""

import os
import threading
import unittest

import driver

NOISY_APP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "noisy_app.py")


class DriverClient(unittest.TestCase):
    def test_answers_keep_coming_while_the_app_logs_heavily(self):
        app = driver.App(NOISY_APP)
        # A stalled pipe would hang forever; the guard ends the stand-in so the test fails instead.
        guard = threading.Timer(20, app.proc.kill)
        guard.start()
        try:
            for _ in range(3):
                self.assertTrue(app.ok("state")["ok"])
            stderr = app.close()
        finally:
            guard.cancel()
        self.assertEqual(stderr.count("Robot Take"), 4 * 8000)


if __name__ == "__main__":
    driver.main()
