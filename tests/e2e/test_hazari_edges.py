"""The edges of the Hazari table through the automation driver: Ready pressed as the timer ends
or in the first frames of the arrangement,
the scoreboard from the table menu, leaving mid-game, a user short of the boot at the result
screen, and the rules the screens use."""

import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from test_hazari_table import (  # noqa: E402
    HAND_GROUPS, SHOTS, HazariGame, HazariTestCase, hazari, open_from_tile)


class HazariEdgesTest(HazariTestCase):
    def test_ready_pressed_as_the_timer_ends_starts_play_once(self):
        app = self.start(seed=8)
        app.press_and_load("HazariPlaying", command="playNow")
        presses = []

        def ready_at_the_last_moment(app):
            app.ok("until", state="hazari.status", equals="Game Ready In 1 Second..", timeout=40)
            # Just before the timer's end, then just after it: either way play starts once.
            app.ok("wait", seconds=(59 if len(presses) % 2 == 0 else 61) / 60)
            presses.append(app.send("press", command="ready").get("ok"))
            table = hazari(app)
            self.assertFalse(table["isArrangingCards"])
            self.assertEqual(table["COUNT"], 1)
            self.assertEqual(table["status"], "")

        HazariGame(self, app, on_arrange=ready_at_the_last_moment).play(max_rounds=2)
        self.assertIn(True, presses)
        self.assertIn(False, presses)

    def test_ready_in_the_first_frames_of_the_arrangement_plays_the_automatic_arrangement(self):
        # The reveal lays the arranged hand out a few frames after the phase starts; a hand the
        # user never touched plays that arrangement whenever Ready comes.
        for frames in (0, 1, 3, 5):
            with self.subTest(frames=frames):
                app = self.start(seed=3)
                app.press_and_load("HazariPlaying", command="playNow")
                app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=30)
                if frames:
                    app.ok("wait", seconds=frames / 60)
                app.ok("press", command="ready")
                table = hazari(app)
                hand = table["UserCards"]
                arranged = [card["name"] for card in app.call("CardSortingUitility.Sort", hand)]
                self.assertEqual(hand, arranged)
                self.assertEqual(table["group_no"], HAND_GROUPS)
                # The round plays it too: the user's first play is its front group.
                app.ok("until", state="hazari.UserCards.10", equals=None, timeout=60)
                played = [[card["name"] for card in group]
                          for group in hazari(app)["TableDeckCardList"]]
                self.assertIn(arranged[:3], played)
                app.close()

    def test_a_question_over_the_table_keeps_it_waiting_until_it_closes(self):
        app = self.start(seed=4)
        app.press_and_load("HazariPlaying", command="playNow")
        app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=30)
        app.ok("wait", seconds=1)
        questions = {"the exit question": ({"key": "Escape"}, ("press", {"command": "no"})),
                     "the settings": ({"command": "setting"}, ("key", {"key": "Escape"})),
                     "the rules": ({"command": "howToPlay"}, ("key", {"key": "Escape"}))}
        for question, (opening, (op, closing)) in questions.items():
            with self.subTest(question=question):
                if "key" in opening:
                    app.ok("key", **opening)
                else:
                    app.ok("press", **opening)
                before = hazari(app)
                app.ok("wait", seconds=4)
                during = hazari(app)
                self.assertEqual(during["status"], before["status"])
                self.assertEqual([seat.get("points") for seat in during["seats"]],
                                 [seat.get("points") for seat in before["seats"]])
                app.ok(op, **closing)
                app.ok("wait", seconds=2.5)
                self.assertNotEqual(hazari(app)["status"], before["status"], "the timer goes on")
        self.assertTrue(hazari(app)["isArrangingCards"])
        # In play the hands and their points wait too.
        app.ok("press", command="ready")
        app.ok("wait", seconds=3)
        before = hazari(app)
        app.ok("key", key="Escape")
        app.ok("wait", seconds=10)
        during = hazari(app)
        for field in ("turnNumber", "seats", "glow", "leadingSeat"):
            self.assertEqual(during[field], before[field], field)
        app.ok("press", command="no")
        app.ok("wait", seconds=10)
        self.assertNotEqual(hazari(app)["turnNumber"], before["turnNumber"], "play goes on")

    def test_the_arrangement_by_keyboard_choose_move_sort_and_ready(self):
        app = self.start(seed=4)
        app.press_and_load("HazariPlaying", command="playNow")
        app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=30)
        app.ok("until", state="hazari.isDistributing", equals=False, timeout=30)
        app.ok("until", state="hazari.inputEnabled", equals=True, timeout=30)
        self.assertEqual(app.ok("key", key="F1")["took"], "Hazari_PlayUI")
        self.assertTrue(app.state()["toasts"][-1].startswith("Keys: "))
        hand = hazari(app)["UserCards"]
        app.ok("key", key="Right")
        self.assertEqual(hazari(app)["keyCard"], 0)
        app.ok("wait", seconds=0.5)
        ys = [app.ok("find", card=card)["position"][1] for card in hand]
        self.assertLess(ys[0], min(ys[1:]), "the chosen card stands above the hand")
        app.ok("key", key="Shift+Right")
        app.ok("key", key="Shift+Right")
        app.ok("key", key="Left")
        table = hazari(app)
        self.assertEqual(table["keyCard"], 1)
        self.assertEqual(table["UserCards"][2], hand[0])
        self.assertEqual(sorted(table["UserCards"]), sorted(hand))
        app.ok("screenshot", file=os.path.join(SHOTS, "hazari_keys_chosen.png"))
        app.ok("key", key="S")
        app.ok("until", state="hazari.inputEnabled", equals=True, timeout=10)
        app.ok("key", key="Enter")
        self.assertFalse(hazari(app)["isArrangingCards"])
        self.assertEqual(hazari(app)["keyCard"], -1)

    def test_scoreboard_from_the_menu_and_leaving_mid_game(self):
        app = self.start(seed=5)
        state = app.state()
        chips, profile = state["myProfile"]["userChip"], state["myProfile"]
        boot = open_from_tile(app, 1)
        app.ok("until", state="hazari.COUNT", equals=2, timeout=60)
        app.ok("press", command="scoreboard")
        app.ok("wait", seconds=0.3)
        app.ok("screenshot", file=os.path.join(SHOTS, "hazari_scoreboard_menu.png"))
        board = hazari(app)["scoreboard"]
        self.assertEqual(board["buttons"], {"next": False, "continue": True})
        self.assertEqual(board["continueTxt"], "")
        app.ok("wait", seconds=12)
        table = hazari(app)
        self.assertIsNotNone(table["scoreboard"], "the menu's scoreboard waits to be closed")
        self.assertEqual(table["roundNumber"], 1)
        app.ok("press", command="continue")
        self.assertIsNone(hazari(app)["scoreboard"])
        self.assertEqual(hazari(app)["roundNumber"], 1, "closing it starts no round")

        # At the round's end the menu cannot replace the board's way on.
        app.ok("until", state="hazari.scoreboard.buttons.next", equals=True, timeout=200)
        app.ok("until", state="hazari.inputEnabled", equals=True, timeout=5)
        app.send("press", command="scoreboard")
        self.assertEqual(hazari(app)["scoreboard"]["buttons"], {"next": True, "continue": False})
        app.ok("press", command="next")
        app.ok("until", state="hazari.COUNT", equals=1, timeout=60)

        robots = {seat["name"]: seat["chips"] for seat in hazari(app)["seats"][1:]}
        app.ok("press", command="back")
        app.ok("wait", seconds=0.5)
        self.assertEqual(app.state()["alert"]["message"], "Are you sure you want to leave table? The boot is lost.")
        app.press_and_load("Dashboard", command="exit")
        state = app.state()
        self.assertEqual(state["myProfile"]["userChip"], chips - boot, "the table keeps the boot")
        roster = {robot["username"]: robot["chip"] for robot in state["GS"]["ROBODetails"]}
        for name, chips_at_table in robots.items():
            self.assertEqual(roster[name], chips_at_table)
        for counter in ("hazariWin", "hazariLoss"):
            self.assertEqual(state["myProfile"][counter], profile[counter])
        self.assertEqual(state["myProfile"]["hazariPlay"], profile["hazariPlay"] + 1)

    def test_a_user_short_of_the_boot_cannot_play_again(self):
        data_dir = tempfile.mkdtemp(prefix="quillmoor-hazari-")
        self.start(seed=2, data_dir=data_dir)
        self.app.close()
        with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
            db.execute("update prefs set value = '600' where key = 'userChip'")
        app = self.start(seed=2, data_dir=data_dir)
        self.assertEqual(app.state()["myProfile"]["userChip"], 600)
        boot = open_from_tile(app, 0)
        self.assertEqual(boot, 500)

        def ready(app):
            app.ok("press", command="ready")

        HazariGame(self, app, on_arrange=ready).play()
        table = hazari(app)
        self.assertFalse(table["result"]["isWin"], "this seed's game is lost by the user")
        self.assertEqual(app.state()["myProfile"]["userChip"], 100)
        loads = app.state()["sceneLoad"]["count"]
        app.ok("press", command="play")
        app.ok("wait", seconds=1.5)
        state = app.state()
        self.assertIn("You do not enough coin to continue !", state["toasts"])
        self.assertEqual(state["sceneLoad"]["count"], loads, "the result screen stays")
        self.assertIsNotNone(state["hazari"]["result"])
        app.press_and_load("Dashboard", command="lobby")

    def test_rules_behind_the_screens_answer_through_the_driver(self):
        app = self.start(seed=1)
        self.assertEqual(app.call("Hazari_PlayUI.HandPoints", ["L-1", "K-10", "C-9", "F-2"]), 30)
        self.assertEqual(app.call("Hazari_WinUI.Share", [1005, 1005, 1005, 0], 1000),
                         [1333, 1333, 1333, 0])
        bad = app.send("call", fn="Hazari_WinUI.Share", args=[[1, 2], 5])
        self.assertFalse(bad["ok"])



if __name__ == "__main__":
    driver.main()
