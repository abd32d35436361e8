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
from test_hazari_table import open_from_tile  # noqa: E402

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
        with App(driver.BINARY, seed=1, data_dir=self.data_dir) as app:
            app.ok("until", state="dashboard.userChip", timeout=20)
            self.assertEqual(purse(app.state()), expected)
        self.assertTrue(all(moments.values()), moments)


def quest_progress(state, quest_id):
    """The daily and the milestone quest of that id: how far each has come."""
    return [next(q for q in state["quests"][kind] if q["id"] == quest_id)["AchievedValue"]
            for kind in ("DailyQuests", "mileStoneQuests")]


class KillMidGameTest(unittest.TestCase):
    """A boot is paid together with the quest steps it makes, so a kill at any moment of the
    game that follows keeps both."""

    GIN_GAMES, HAZARI_GAMES, COINS_BET = 0, 7, 5

    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-kill-quests-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def kill_in_game_and_restart(self, open_table):
        app = App(driver.BINARY, seed=5, data_dir=self.data_dir)
        try:
            app.ok("until", state="dashboard.userChip", timeout=20)
            before = app.state()
            boot = open_table(app)
            paid = app.state()["myProfile"]["userChip"]
            self.assertEqual(paid, before["myProfile"]["userChip"] - boot)
        finally:
            app.kill()
        with App(driver.BINARY, seed=6, data_dir=self.data_dir) as app:
            app.ok("until", state="dashboard.userChip", timeout=20)
            after = app.state()
        self.assertEqual(after["myProfile"]["userChip"], paid)
        return before, after, boot

    def test_a_kill_during_a_gin_match_keeps_its_boots_quest_steps(self):
        def gin(app):
            app.call("GS.LoadPlayScene", "ginrummy", 2, 5000, 10)
            app.ok("until", state="table.COUNT", equals=1, timeout=30)  # dealt, play under way
            return 5000

        before, after, boot = self.kill_in_game_and_restart(gin)
        for quest_id, step in ((self.GIN_GAMES, 1), (self.COINS_BET, boot)):
            self.assertEqual(quest_progress(after, quest_id),
                             [v + step for v in quest_progress(before, quest_id)], quest_id)

    def test_a_kill_during_a_hazari_game_keeps_its_boots_quest_steps(self):
        def hazari(app):
            boot = open_from_tile(app, 0)
            app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=60)
            return boot

        before, after, boot = self.kill_in_game_and_restart(hazari)
        for quest_id, step in ((self.HAZARI_GAMES, 1), (self.COINS_BET, boot)):
            self.assertEqual(quest_progress(after, quest_id),
                             [v + step for v in quest_progress(before, quest_id)], quest_id)


if __name__ == "__main__":
    driver.main()
