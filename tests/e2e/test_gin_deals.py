"""Deal numbers through the automation driver: every round shows its deal number and keeps it in
the recent-games list; a number typed into the table selection deals the same 52 cards in the
same order, and the robots answer the same moves the same way; a bad number is refused."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_pace_and_keys import act_at_once, wait_for_user_turn  # noqa: E402

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                       "deal_check.py")


def open_selection(app, variant="ginrummy", players=2):
    app.ok("press", command="ginrummy")
    app.ok("wait", seconds=0.5)
    app.ok("press", command=variant)
    app.ok("press", command=str(players))
    app.ok("set", name="pointSlider", value=0)
    return app.state()["popup"]


def sit_down(app):
    app.press_and_load("GinPlaying", command="play")
    app.ok("until", state="table.COUNT", equals=1, timeout=30)
    return app.state()["table"]


def play_first_round(app):
    """Acts at once whenever the user may; returns what the user saw and the settlement."""
    seen = []
    for _ in range(300):
        state = wait_for_user_turn(app, timeout=60)
        if "settlement" in state:
            return seen, state["settlement"]
        table = state["table"]
        seen.append((table["handInOrder"], table["OpenCard"],
                     sorted(table["robots"][0]["player_cards"])))
        act_at_once(app, table)
        app.ok("wait", seconds=1 / 60)
    raise AssertionError("the round did not end")


class DealTest(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-deals-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def start(self, seed):
        return App(driver.BINARY, seed=seed, data_dir=self.data_dir,
                   extra_args=["--ads-url", "ads/missing.json"]).until_lobby()

    def test_a_typed_deal_number_deals_the_round_again(self):
        app = self.start(41)
        try:
            open_selection(app)
            table = sit_down(app)
            deal = table["deal"]
            self.assertEqual(len(deal["cards"]), 52)
            self.assertEqual(len(set(deal["cards"])), 52)
            first_seen, settlement = play_first_round(app)
            self.assertEqual(settlement["dealTxt"], f"Deal {deal['number']}")
            recent = app.call("RecentDeals.List")
            self.assertEqual(recent[0]["deal"], deal["number"])
            self.assertEqual(recent[0]["mode"], "ginrummy")
            self.assertEqual(recent[0]["winner"], settlement["rows"][settlement["winner"]]["name"])
        finally:
            app.close()

        # Another run, another seed: the number typed in brings the same deck and the same round.
        app = self.start(77)
        try:
            popup = open_selection(app)
            self.assertEqual(popup["lastDealTxt"], f"Last deal {deal['number']}")
            app.ok("type", name="dealInput", text=str(deal["number"]))
            table = sit_down(app)
            self.assertEqual(table["deal"], deal)
            again_seen, again = play_first_round(app)
            self.assertEqual(again_seen, first_seen)
            self.assertEqual([row["cards"] for row in again["rows"]],
                             [row["cards"] for row in settlement["rows"]])
            self.assertEqual(again["gains"], settlement["gains"])
        finally:
            app.close()

    def test_the_last_deal_button_and_bad_numbers(self):
        app = self.start(42)
        try:
            popup = open_selection(app)
            self.assertEqual(popup["lastDealTxt"], "")  # nothing played yet
            for bad in ("abc", "0", "1000000000", "12-3"):
                app.ok("type", name="dealInput", text=bad)
                app.ok("press", command="play")
                app.ok("wait", seconds=0.2)
                state = app.state()
                self.assertEqual(state["scene"], "Dashboard", bad)
                self.assertIn("A deal number is a whole number from 1 to 999999999",
                              state["toasts"], bad)
                app.ok("type", name="dealInput", text="")
            app.ok("type", name="dealInput", text="123,456")
            table = sit_down(app)
            self.assertEqual(table["deal"]["number"], 123456)
            self.assertEqual(table["deal"]["cards"], app.call("Deal.Order", 123456))
        finally:
            app.close()

    def test_the_documented_mapping_checks_out_independently(self):
        app = self.start(43)
        try:
            for number in (1, 2, 123456, 999999999):
                expected = subprocess.run([sys.executable, CHECKER, str(number)], check=True,
                                          capture_output=True, text=True).stdout.split()
                self.assertEqual(app.call("Deal.Order", number), expected, number)
        finally:
            app.close()


if __name__ == "__main__":
    driver.main()
