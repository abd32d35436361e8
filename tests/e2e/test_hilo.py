"""Hi-Lo through the automation driver at fixed seeds: stakes that take nothing, five right calls,
a wrong fifth call, the ace on show, and closing mid-game. The calls follow a player's sense (a
high card on show is called "high"), so the flows hold whatever cards a seed deals."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
WIN_TEXT = "You won 500 coins in Hi-Lo game"


def rank(card):
    value = int(card.split("-")[1])
    return 14 if value == 1 else value


def sensible_call(card):
    return "high" if rank(card) >= 8 else "low"


class HiLoTest(unittest.TestCase):
    def setUp(self):
        self.app = App(driver.BINARY, seed=21)
        self.app.until_lobby()
        self.app.ok("press", command="miniGame")
        self.app.ok("wait", seconds=0.5)

    def tearDown(self):
        self.app.close()

    def hilo(self):
        return self.app.state()["hilo"]

    def chips(self):
        return self.app.state()["myProfile"]["userChip"]

    def stake(self, text):
        self.app.ok("type", name="BetInputText", text=text)
        self.app.ok("press", command="playnow")
        self.app.ok("wait", seconds=0.6)

    def call(self, which):
        self.app.ok("press", command=which)
        for _ in range(40):
            phase = self.hilo()["phase"]
            if phase in ("lost", "calling", "stake"):
                return phase
            self.app.ok("wait", seconds=0.1)
        self.fail("the call never settled: %s" % self.hilo())

    def close_alert(self):
        self.app.ok("wait", seconds=0.8)
        self.app.ok("press", command="no")
        self.app.ok("wait", seconds=0.4)

    def test_what_cannot_be_a_stake_takes_nothing_and_says_what_a_stake_is(self):
        self.assertEqual(self.hilo()["userChipText"], "50,000")
        for text in ("0", "-5", "abc", ""):
            self.stake(text)
            hilo = self.hilo()
            self.assertEqual((hilo["panel"], hilo["phase"]), ("BetSelection", "stake"), text)
            self.assertEqual(self.chips(), 50000, text)
            self.app.ok("wait", seconds=0.8)
            self.assertEqual(self.app.state()["alert"]["message"],
                             "A stake is a whole number of coins, at least 1", text)
            self.close_alert()
            self.assertNotIn("alert", self.app.state())
        self.stake("50001")
        state = self.app.state()
        self.assertEqual(state["myProfile"]["userChip"], 50000)
        self.app.ok("wait", seconds=0.8)
        self.assertEqual(self.app.state()["alert"]["message"], "You don't have enough coins")
        self.assertEqual(self.app.state()["alert"]["title"], "Alert")
        # Its one button sits in the middle of the alert.
        alert = self.app.ok("find", name="Alert_UI")
        button = self.app.ok("find", command="no")
        self.assertTrue(button["active"])
        self.assertAlmostEqual(button["position"][0], alert["position"][0], delta=1)

    def test_five_right_calls_pay_five_times_the_stake(self):
        self.app.ok("screenshot", file=os.path.join(SHOTS, "hilo_stake.png"))
        balance = 50000
        for game in range(60):
            before_game = self.chips()
            self.stake("100")
            balance -= 100
            self.assertEqual(self.chips(), balance)
            self.assertEqual(self.hilo()["userChipText"], "{:,}".format(balance))
            counts = [self.hilo()["AvailableCountText"]]
            while True:
                hilo = self.hilo()
                phase = self.call(sensible_call(hilo["lastCard"]))
                if phase == "lost":
                    self.app.ok("press", command="reset")
                    break
                if phase == "stake":  # the fifth right call
                    balance += 500
                    break
                counts.append(self.hilo()["AvailableCountText"])
                if len(counts) == 3 and game % 7 == 0:
                    self.app.ok("screenshot", file=os.path.join(SHOTS, "hilo_game.png"))
            if phase == "stake":
                break
        else:
            self.fail("no five right calls in sixty games")
        self.assertEqual(counts, ["5X", "4X", "3X", "2X", "1X"])
        self.app.ok("wait", seconds=0.8)
        state = self.app.state()
        self.assertEqual(state["alert"]["title"], "Congratulations")
        self.assertEqual(state["alert"]["message"], WIN_TEXT)
        self.assertEqual(state["myProfile"]["userChip"], balance)
        self.assertEqual(balance, before_game + 400)
        self.assertEqual(state["dashboard"]["userChip"], "{:,}".format(balance))
        self.assertEqual(state["hilo"]["userChipText"], "{:,}".format(balance))
        self.assertEqual(state["hilo"]["panel"], "BetSelection")
        self.app.ok("screenshot", file=os.path.join(SHOTS, "hilo_won.png"))

    def test_a_wrong_fifth_call_loses_the_stake(self):
        for _ in range(80):
            self.stake("100")
            before_fifth = None
            while True:
                hilo = self.hilo()
                call = sensible_call(hilo["lastCard"])
                if hilo["cardCount"] == 4:
                    before_fifth = self.chips()
                    call = "low" if call == "high" else "high"  # against the odds
                phase = self.call(call)
                if phase != "calling":
                    break
            if phase == "lost" and self.hilo()["cardCount"] == 5:
                break
            if phase == "stake":
                self.close_alert()
            else:
                self.app.ok("press", command="reset")
        else:
            self.fail("no wrong fifth call in eighty games")
        hilo = self.hilo()
        self.assertEqual(hilo["lossText"], "Opps You have loss the coins")
        self.assertTrue(hilo["ResetBtn"])
        self.assertFalse(hilo["callsInteractable"])
        self.assertEqual(self.chips(), before_fifth)
        self.assertNotIn("alert", self.app.state())
        self.app.ok("press", command="reset")
        self.assertEqual(self.hilo()["panel"], "BetSelection")

    def test_an_ace_on_show_makes_high_right(self):
        aces = 0
        for _ in range(80):
            self.stake("10")
            while True:
                shown = self.hilo()["lastCard"]
                ace = rank(shown) == 14
                phase = self.call("high" if ace else sensible_call(shown))
                if ace:
                    aces += 1
                    self.assertNotEqual(phase, "lost", "high lost on " + shown)
                if phase != "calling":
                    break
            if aces >= 2:
                break
            if phase == "stake":
                self.close_alert()
            else:
                self.app.ok("press", command="reset")
        self.assertGreaterEqual(aces, 2)

    def test_closing_mid_game_keeps_the_stake_and_the_lobby_agrees_with_the_store(self):
        self.stake("2500")
        self.assertEqual(self.chips(), 47500)
        self.app.ok("key", key="Escape")
        self.assertEqual(self.hilo()["phase"], "closing")
        self.app.ok("wait", seconds=1.1)
        state = self.app.state()
        self.assertNotIn("hilo", state)
        self.assertEqual(state["myProfile"]["userChip"], 47500)
        self.assertEqual(state["dashboard"]["userChip"], "47,500")
        self.app.ok("restart")
        self.app.ok("until", state="dashboard.userChip", equals="47,500", timeout=20)


if __name__ == "__main__":
    driver.main()
