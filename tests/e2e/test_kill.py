"""Kills the app (SIGKILL) at varied moments of Gin matches and starts it again on the same data
folder: every restart must open the store and find the chips of the user and of every robot as
they stood at the last money event (boots taken, match paid out), the result screen's payout
included."""

import os
import random
import sys
import tempfile
import shutil
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import BOOTS, choose_table, play_match, purse  # noqa: E402

KILLS = 30
VARIANTS = ("straight", "ginrummy", "oklahoma")


class KillTest(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-kill-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def test_chips_survive_kills_at_every_moment_of_a_match(self):
        rng = random.Random(14)
        expected = None
        moments = {"lobby": 0, "table": 0, "result": 0}
        for kill in range(KILLS):
            app = App(driver.BINARY, seed=100 + kill, data_dir=self.data_dir)
            try:
                app.ok("until", state="dashboard.userChip", timeout=20)
                state = app.state()
                if expected is not None:
                    self.assertEqual(purse(state), expected, f"after kill {kill}")
                moment = rng.choice(("lobby", "table", "table", "table", "result"))
                if moment != "lobby":
                    boot_index = rng.randrange(2)
                    players = rng.choice((2, 3))
                    before_user, _ = purse(state)
                    choose_table(app, rng.choice(VARIANTS), players, boot_index, 0)
                    budget = None if moment == "result" else rng.randrange(0, 80)
                    settlement, _ = play_match(app, budget=budget)
                    state = app.state()
                    if "result" in state:
                        moment = "result"
                        boot, pot = BOOTS[boot_index], BOOTS[boot_index] * players
                        won = settlement["winner"] == 0
                        self.assertEqual(state["myProfile"]["userChip"],
                                         before_user - boot + (pot if won else 0))
                else:
                    app.ok("wait", seconds=rng.uniform(0, 2))
                    state = app.state()
                moments[moment] += 1
                expected = purse(state)
            finally:
                stderr = app.kill()
            self.assertNotIn("PlayerPrefs:", stderr)
        app = App(driver.BINARY, seed=1, data_dir=self.data_dir)
        try:
            app.ok("until", state="dashboard.userChip", timeout=20)
            self.assertEqual(purse(app.state()), expected)
        finally:
            app.close()
        self.assertTrue(all(moments.values()), moments)


if __name__ == "__main__":
    driver.main()
