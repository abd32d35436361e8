"""The coach and the Expert robot through the automation driver: the robot choice at the table
selection, a whole match against the Expert with the Gin hint (button and key) and the
settlement's review of the user's turns, the hint at the Hazari arrangement (the hand laid out as
the best split, each group's kind named), and the hints counted in the profile's statistics
across a restart."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import play_match  # noqa: E402
from test_statistics import open_stats  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())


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


class GinAgainstTheExpert(unittest.TestCase):
    def test_a_match_with_hints_and_the_review_of_each_round(self):
        data_dir = tempfile.mkdtemp(prefix="quillmoor-coach-")
        with App(driver.BINARY, seed=11, data_dir=data_dir) as app:
            app.until_lobby()
            app.ok("press", command="ginrummy")
            app.ok("wait", seconds=0.5)
            app.ok("press", command="2")
            app.ok("press", command="expert")
            app.ok("set", name="pointSlider", value=1)
            app.press_and_load("GinPlaying", command="play")
            self.assertEqual(app.state()["table"]["robot"], "expert")
            # Before the user's turn the coach only says to wait, and nothing is counted.
            app.ok("press", command="hint")
            self.assertEqual(app.state()["table"]["hint"], "The coach answers on your turn.")
            asked = []

            def ask_now_and_then(table):
                if len(asked) >= 6 or table["COUNT"] % 3:
                    return
                if asked:
                    app.ok("press", command="hint")
                else:
                    app.ok("key", key="H")
                hint = app.state()["table"]["hint"]
                self.assertRegex(hint.split("\n")[0], r"^(Take|Draw|Pass|Discard) ")
                self.assertIn("\nMelds: ", hint)
                if not asked:
                    app.ok("screenshot", file=os.path.join(SHOTS, "coach_gin_hint.png"))
                asked.append(hint)

            reviews = []

            def review(settlement):
                reviews.append(settlement["bestPlay"])
                if len(reviews) == 1:
                    app.ok("screenshot", file=os.path.join(SHOTS, "coach_best_play.png"))

            settlement, rounds = play_match(app, review, on_user_turn=ask_now_and_then)
            reviews.append(settlement["bestPlay"])
            self.assertTrue(asked)
            self.assertGreater(rounds, 0)
            for text in reviews:
                lines = text.split("\n")
                self.assertEqual(lines[0], "Your best play this round")
                self.assertTrue(lines[1] == "You played every turn as the coach would."
                                or lines[1].startswith("Turn "), text)
            app.ok("press", command="continue")
            app.until_lobby()
            self.assertEqual(open_stats(app)["hintsUsed"], len(asked))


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
