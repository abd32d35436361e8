"""The coach and the Expert robot through the automation driver: the robot choice at the table
selection, the hint at the Hazari arrangement (the hand laid out as the best split, each group's
kind named), and the hints counted in the profile's statistics across a restart."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())


def open_stats(app):
    app.ok("press", command="profile")
    app.ok("wait", seconds=1)
    app.ok("press", command="stats")
    app.ok("wait", seconds=0.3)
    return app.state()["stats"]


class TableSelection(unittest.TestCase):
    def test_the_robot_is_classic_until_expert_is_chosen_and_the_choice_is_kept(self):
        with App(driver.BINARY, seed=4) as app:
            app.until_lobby()
            self.assertEqual(app.state()["GS"]["ginRobot"], "classic")
            app.ok("press", command="ginrummy")
            app.ok("wait", seconds=0.5)
            self.assertEqual(app.state()["popup"]["robotTick"], "classic")
            app.ok("press", command="expert")
            state = app.state()
            self.assertEqual((state["popup"]["robotTick"], state["GS"]["ginRobot"]),
                             ("expert", "expert"))
            app.ok("screenshot", file=os.path.join(SHOTS, "coach_table_selection.png"))
            app.ok("press", command="close")
            app.ok("wait", seconds=0.5)
            app.ok("press", command="ginrummy")
            app.ok("wait", seconds=0.5)
            self.assertEqual(app.state()["popup"]["robotTick"], "expert", "kept for the run")
            app.ok("press", command="classic")
            self.assertEqual(app.state()["GS"]["ginRobot"], "classic")


class HazariHint(unittest.TestCase):
    def test_the_hint_lays_out_the_best_split_and_names_its_kinds_and_is_counted(self):
        data_dir = tempfile.mkdtemp(prefix="quillmoor-coach-")
        with App(driver.BINARY, seed=6, data_dir=data_dir) as app:
            app.until_lobby()
            self.assertEqual(open_stats(app)["hintsUsed"], 0)
            app.ok("press", command="closeStats")
            app.ok("wait", seconds=0.3)
            app.ok("press", command="close")
            app.ok("wait", seconds=1)
            app.ok("press", command="hazari")
            app.ok("wait", seconds=0.5)
            app.press_and_load("HazariPlaying", command="play")
            app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=60)
            app.ok("wait", seconds=1)
            table = app.state()["hazari"]
            self.assertTrue(table["buttons"]["hint"])
            self.assertEqual(table["hint"], "")
            best = app.call("HazariCoach.BestArrangement", table["UserCards"])
            app.ok("press", command="hint")
            app.ok("wait", seconds=0.5)
            table = app.state()["hazari"]
            self.assertEqual(table["UserCards"], [name for group in best["groups"]
                                                  for name in group])
            self.assertEqual(table["hint"], "Best split: " + " | ".join(best["kinds"]))
            self.assertEqual(table["group_no"], [1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4])
            app.ok("screenshot", file=os.path.join(SHOTS, "coach_hazari_hint.png"))
            # Sort takes the hint's line away; Ready ends the phase and hides the button.
            app.ok("press", command="sort")
            app.ok("wait", seconds=0.5)
            self.assertEqual(app.state()["hazari"]["hint"], "")
            app.ok("press", command="hint")
            app.ok("wait", seconds=0.5)
            app.ok("press", command="ready")
            app.ok("wait", seconds=0.2)
            table = app.state()["hazari"]
            self.assertFalse(table["buttons"]["hint"])
            self.assertEqual(table["hint"], "")
            self.assertFalse(app.send("press", command="hint").get("ok"))
        with App(driver.BINARY, seed=6, data_dir=data_dir) as app:
            app.until_lobby()
            self.assertEqual(open_stats(app)["hintsUsed"], 2)
            app.ok("screenshot", file=os.path.join(SHOTS, "coach_stats.png"))


if __name__ == "__main__":
    driver.main()
