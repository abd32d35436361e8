"""The lobby through the automation driver from a fresh data folder: the dashboard, its buttons,
the table selection popup with its variants, players, sliders and remembered boots, and the
rules behind them as driver calls."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
PLAY_GAMES_NOTICE = "Google play games required for save your game progress and data."


def open_selection(app):
    app.ok("press", command="ginrummy")
    app.ok("wait", seconds=0.5)  # the panel's opening
    return app.state()["popup"]


class LobbyTest(unittest.TestCase):
    def setUp(self):
        self.app = App(driver.BINARY, seed=5)
        self.app.until_lobby()

    def tearDown(self):
        self.app.close()

    def test_dashboard_shows_the_guest_and_its_buttons(self):
        app = self.app
        app.ok("screenshot", file=os.path.join(SHOTS, "lobby_dashboard.png"))
        state = app.state()
        dashboard = state["dashboard"]
        self.assertEqual(dashboard["userName"], "Guest")
        self.assertEqual(dashboard["userChip"], "50,000")
        self.assertFalse(dashboard["questBadge"])
        self.assertFalse(dashboard["achievementBadge"])
        for command in ("ginrummy", "hazari", "playNow", "leaderboard", "share", "rate", "moregame"):
            self.assertIn(command, dashboard["buttons"])
        # The desktop's Play Games (the saved-game folder) is there: no notice that it is missing.
        self.assertNotIn(PLAY_GAMES_NOTICE, state["toasts"])
        self.assertNotIn("popup", state)

    def test_table_selection_variants_players_sliders_and_close(self):
        app = self.app
        popup = open_selection(app)
        app.ok("screenshot", file=os.path.join(SHOTS, "lobby_table_selection.png"))
        self.assertEqual(popup["_gameMode"], "ginrummy")
        self.assertEqual(popup["totalPlayer"], 3)
        self.assertEqual(popup["bootSlider"], {"value": 0, "max": 6})  # 10,000 is a fifth of 50,000
        self.assertEqual(popup["bootValueTxt"], "Boot amount : 500")

        app.ok("press", command="oklahoma")
        app.ok("press", command="2")
        app.ok("set", name="betSlider", value=4)
        app.ok("set", name="pointSlider", value=3)
        popup = app.state()["popup"]
        self.assertEqual(popup["modeTick"], "oklahoma")
        self.assertEqual(popup["playerTick"], 2)
        self.assertEqual(popup["bootValueTxt"], "Boot amount : 5,000")
        self.assertEqual(popup["pointValueTxt"], "Point : 150")
        self.assertEqual(app.state()["GS"]["boot_amount"], 5000)

        app.ok("press", command="close")
        app.ok("wait", seconds=0.5)
        self.assertNotIn("popup", app.state())
        self.assertEqual(app.state()["GS"]["oklahoma_boot_amount"], 5000)

        # The next opening starts on ginrummy with three seats; oklahoma remembers its boot.
        popup = open_selection(app)
        self.assertEqual((popup["_gameMode"], popup["totalPlayer"]), ("ginrummy", 3))
        self.assertEqual(popup["bootValueTxt"], "Boot amount : 500")
        app.ok("press", command="oklahoma")
        self.assertEqual(app.state()["popup"]["bootValueTxt"], "Boot amount : 5,000")

    def test_play_opens_the_chosen_table(self):
        app = self.app
        open_selection(app)
        app.ok("press", command="straight")
        app.ok("press", command="2")
        app.ok("set", name="betSlider", value=1)
        app.ok("set", name="pointSlider", value=2)
        app.ok("press", command="play")
        app.ok("until", state="table.COUNT", equals=1, timeout=30)
        state = app.state()
        self.assertEqual(state["GS"]["_gameMode"], "straight")
        self.assertEqual(state["GS"]["totalPlayer"], 2)
        self.assertEqual(state["GS"]["boot_amount"], 1000)
        self.assertEqual(state["GS"]["betPoint"], 100)
        self.assertEqual(state["GS"]["straight_boot_amount"], 1000)
        self.assertEqual(state["myProfile"]["straightPlay"], 1)
        self.assertEqual(state["myProfile"]["userChip"], 49000)

    def test_leaderboard_asks_for_sign_in_and_share_copies_the_message(self):
        app = self.app
        app.ok("press", command="leaderboard")
        app.ok("wait", seconds=0.8)
        alert = app.state()["alert"]
        self.assertEqual(alert["title"], "Leaderboard")
        self.assertEqual(alert["buttons"], [6, 7])
        app.ok("press", command="gcancel")
        app.ok("wait", seconds=0.5)
        self.assertNotIn("alert", app.state())

        app.ok("press", command="share")
        self.assertEqual(app.state()["toasts"][-1], "Share message copied to the clipboard.")
        app.ok("press", command="rate")
        self.assertRegex(app.state()["toasts"][-1],
                         r"^No browser could be opened\. Address copied: https://play\.google\.com/")
        app.ok("press", command="moregame")
        log = " ".join(app.state()["log"])
        self.assertIn("OpenURL: https://play.google.com/store/apps/details?id=", log)
        self.assertIn("OpenURL: https://play.google.com/store/apps/developer?id=", log)

    def test_the_keyboard_moves_a_focus_over_what_can_be_pressed_and_enter_presses_it(self):
        app = self.app
        self.assertNotIn("keyFocus", app.state())
        app.ok("key", key="Tab")
        self.assertEqual(app.state()["keyFocus"]["command"], "profile")  # reading order: top left
        app.ok("key", key="Shift+Tab")
        app.ok("key", key="Tab")
        self.assertEqual(app.state()["keyFocus"]["command"], "profile")
        seen = []
        while app.state()["keyFocus"]["command"] != "miniGame":
            seen.append(app.state()["keyFocus"]["command"])
            self.assertLess(len(seen), 20, seen)
            app.ok("key", key="Tab")
        app.ok("key", key="Right")
        self.assertEqual(app.state()["keyFocus"]["command"], "getchips")
        app.ok("key", key="Left")
        app.ok("screenshot", file=os.path.join(SHOTS, "lobby_key_focus.png"))
        app.ok("key", key="Enter")
        app.ok("wait", seconds=0.8)
        self.assertIn("hilo", app.state())
        # Under the Hi-Lo screen nothing of the lobby can take the focus.
        commands = set()
        for _ in range(8):
            app.ok("key", key="Tab")
            commands.add(app.state()["keyFocus"]["command"])
        self.assertLessEqual(commands, {"playnow", "close"})
        app.ok("key", key="Escape")
        app.ok("wait", seconds=1.2)
        self.assertNotIn("hilo", app.state())

    def test_rules_behind_the_lobby_answer_through_the_driver(self):
        app = self.app
        self.assertEqual(app.call("BetSelectUI.SliderSetup", 60000, 7000),
                         {"max": 6, "value": 5, "boot": 7000})
        self.assertEqual(app.call("DashboardUI.QuickPlayBoot", 1000000), 150000)
        self.assertEqual(app.call("DashboardUI.QuickPlayBoot", 600), 500)
        score = app.call("Gin_RoundUI.Score", [6, 5], 0, False, True)
        self.assertEqual((score["winner"], score["gains"], score["bonus"]), (1, [0, 27], "undercut"))

    def test_second_start_keeps_quiet_about_play_games(self):
        app = self.app
        self.assertEqual(app.state()["toasts"].count(PLAY_GAMES_NOTICE), 0)
        app.ok("restart")
        app.until_lobby()
        self.assertEqual(app.state()["toasts"].count(PLAY_GAMES_NOTICE), 0)


if __name__ == "__main__":
    driver.main()
