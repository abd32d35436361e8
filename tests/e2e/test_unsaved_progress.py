"""A store that cannot be written: the player is told with the alert at the lobby and again
before a table takes its boot; a store that was read (a full disk at start) is written as soon as
it can be, money included; a store another program held locked at start, and so never read, is
never written over with the fresh profile the run played with: once the lock is gone and the
lobby shows, the stored profile comes back with what the run won, lost and played."""

import contextlib
import os
import resource
import shutil
import signal
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import purse  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
TITLE = "Progress Not Saved"


def full_disk():
    """The child's files cannot grow past 1 KB; the limit's hard end stays open for the room to
    come back."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (1024, resource.RLIM_INFINITY))


class UnsavedProgressTest(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-unsaved-")
        with App(driver.BINARY, seed=2, data_dir=self.data_dir) as app:
            app.until_lobby()
            self.held = purse(app.state())

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def ask_for_a_hazari_table(self, app):
        """Opens the Hazari bet popup and presses play; returns the alert that asks first."""
        app.ok("press", command="hazari")
        app.ok("wait", seconds=0.5)
        self.boot = app.state()["popup"]["bootAmount"]
        app.ok("press", command="play")
        app.ok("wait", seconds=0.5)
        alert = app.state()["alert"]
        self.assertEqual(alert["title"], TITLE)
        self.assertIn("Nothing has been saved since the game started", alert["message"])
        self.assertEqual(alert["buttons"], [0, 3])
        return alert

    def test_a_store_full_at_start_is_told_and_written_once_there_is_room(self):
        app = App(driver.BINARY, seed=3, data_dir=self.data_dir, preexec_fn=full_disk)
        try:
            app.until_lobby()
            state = app.state()
            self.assertEqual(purse(state), self.held)
            self.assertFalse(state["store"]["everWritable"])
            self.assertEqual(state["alert"]["title"], TITLE)
            self.assertIn("Your progress cannot be saved: " + state["store"]["writeTrouble"],
                          state["alert"]["message"])
            app.ok("press", command="no")
            app.ok("wait", seconds=0.5)
            self.ask_for_a_hazari_table(app)
            app.press_and_load("HazariPlaying", command="continue")
            app.ok("until", state="myProfile.userChip", equals=self.held[0] - self.boot,
                   timeout=30)
            after_boot = purse(app.state())
            self.assertNotEqual(app.state()["store"]["writeTrouble"], "")
            resource.prlimit(app.proc.pid, resource.RLIMIT_FSIZE,
                             (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
            app.until_real("store.writeTrouble", "")
            self.assertTrue(app.state()["store"]["everWritable"])
        finally:
            app.kill()  # nothing but what the store wrote by itself is kept
        with App(driver.BINARY, seed=4, data_dir=self.data_dir) as again:
            again.until_lobby()
            state = again.state()
            self.assertEqual(purse(state), after_boot)
            self.assertNotIn("alert", state)

    def lock_store(self):
        """Another program's exclusive lock on the store, held until the connection closes."""
        lock = sqlite3.connect(os.path.join(self.data_dir, "prefs.db"), isolation_level=None)
        lock.execute("PRAGMA locking_mode=EXCLUSIVE")
        lock.execute("BEGIN EXCLUSIVE")
        lock.execute("UPDATE prefs SET value = value WHERE key = 'userChip'")
        return contextlib.closing(lock)

    def store_profile(self, name, chips, hazari_plays):
        with contextlib.closing(sqlite3.connect(os.path.join(self.data_dir, "prefs.db"))) as db:
            with db:
                db.executemany("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)",
                               [("UserName", name), ("userChip", str(chips)),
                                ("hazariPlay", hazari_plays)])

    def test_a_store_locked_at_start_is_told_and_never_written_over(self):
        with self.lock_store() as lock:
            with App(driver.BINARY, seed=3, data_dir=self.data_dir) as app:
                app.until_lobby()
                state = app.state()
                self.assertEqual(state["store"]["writeTrouble"],
                                 "another program is using the saved data")
                self.assertTrue(state["store"]["keepsTrying"])
                self.assertEqual(state["myProfile"]["UserName"], "Guest")
                self.assertEqual(state["alert"]["title"], TITLE)
                self.assertIn("The game keeps trying", state["alert"]["message"])
                app.ok("screenshot", file=os.path.join(SHOTS, "unsaved_lobby_alert.png"))
                app.ok("press", command="no")
                app.ok("wait", seconds=0.5)
                self.ask_for_a_hazari_table(app)
                app.ok("screenshot", file=os.path.join(SHOTS, "unsaved_before_boot.png"))
                app.ok("press", command="no")
                app.ok("wait", seconds=1)
                self.assertEqual(app.state()["scene"], "Dashboard")
                lock.execute("COMMIT")
                lock.execute("PRAGMA locking_mode=NORMAL")
        with App(driver.BINARY, seed=4, data_dir=self.data_dir) as again:
            again.until_lobby()
            self.assertEqual(purse(again.state()), self.held)

    def test_a_store_locked_at_start_is_taken_over_at_the_lobby_with_the_run_carried_onto_it(self):
        self.store_profile("Ada", 123456, 5)
        app = App(driver.BINARY, seed=3, data_dir=self.data_dir)
        try:
            with self.lock_store():
                app.until_lobby()
                guest = app.state()["myProfile"]
                self.assertEqual((guest["UserName"], guest["hazariPlay"]), ("Guest", 0))
                app.ok("press", command="no")
                app.ok("wait", seconds=0.5)
                self.ask_for_a_hazari_table(app)
                app.press_and_load("HazariPlaying", command="continue")
                app.ok("until", state="myProfile.userChip", equals=guest["userChip"] - self.boot,
                       timeout=30)
            # The lock is gone while the table plays: the store may be read now, but the profile
            # is not swapped under a game with chips at stake.
            time.sleep(2.5)
            app.ok("wait", seconds=0.5)
            self.assertEqual(app.state()["myProfile"]["UserName"], "Guest")
            app.ok("press", command="back")
            app.ok("wait", seconds=0.5)
            app.press_and_load("Dashboard", command="exit")
            app.until_real("myProfile.UserName", "Ada")
            state = app.state()
            self.assertEqual(state["myProfile"]["userChip"], 123456 - self.boot)
            self.assertEqual(state["myProfile"]["hazariPlay"], 6)
            self.assertEqual(state["store"]["writeTrouble"], "")
            self.assertTrue(state["store"]["everWritable"])
            self.assertTrue(any(t.startswith("Progress is saved again") for t in state["toasts"]),
                            state["toasts"])
            app.ok("screenshot", file=os.path.join(SHOTS, "unsaved_taken_over.png"))
        finally:
            app.kill()  # only what the take-over wrote is kept
        with App(driver.BINARY, seed=4, data_dir=self.data_dir) as again:
            again.until_lobby()
            state = again.state()
            self.assertEqual(state["myProfile"]["UserName"], "Ada")
            self.assertEqual(state["myProfile"]["userChip"], 123456 - self.boot)
            self.assertEqual(state["myProfile"]["hazariPlay"], 6)
            self.assertNotIn("alert", state)


if __name__ == "__main__":
    driver.main()
