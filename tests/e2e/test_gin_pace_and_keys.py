"""The Gin table's game speed, whose-turn prompt and keyboard through the automation driver: the
default speed keeps every wait as it was, the fastest plays the same match in a quarter of the
frames, the prompt follows the turn, and a whole round is played with keys alone."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import choose_table  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
ROBOT_SEAT = 2  # the one robot of a two-seat table
SPEED_PRESSES = {"normal": 0, "fast": 1, "fastest": 2}


def start(seed, speed="normal", four_colour=False, large_cards=False):
    app = App(driver.BINARY, seed=seed, extra_args=["--ads-url", "ads/missing.json"])
    try:
        app.until_lobby()
        if speed != "normal" or four_colour or large_cards:
            app.ok("press", command="setting")
            app.ok("wait", seconds=0.7)
            for _ in range(SPEED_PRESSES[speed]):
                app.ok("press", command="speed")
            if four_colour:
                app.ok("press", command="fourColour")
            if large_cards:
                app.ok("press", command="largeCards")
            app.ok("press", command="close")
            app.ok("wait", seconds=0.8)
        options = app.state()["options"]
        assert options["gameSpeed"] == speed, options
        return app
    except BaseException:
        app.close()
        raise


def frame(app):
    return app.state()["options"]["frame"]


def wait_for_user_turn(app, timeout=30):
    """Steps until the user may act, the round's settlement has scored or the result is up;
    returns the state."""
    for _ in range(int(timeout * 60)):
        state = app.state()
        if app.continue_last_settlement(state):
            continue
        if "result" in state or ("settlement" in state and state["settlement"]["winner"] >= 0
                                 and state["settlement"]["nextRound"]):
            return state
        if "settlement" in state:
            app.ok("wait", seconds=1 / 60)
            continue
        table = state["table"]
        if table["userTurn"] and table["inputEnabled"] and not table["isDistributing"]:
            return state
        app.ok("wait", seconds=1 / 60)
    raise AssertionError("the user's turn never came")


def act_at_once(app, table, sort_after_draw=False):
    """One action of the user, taken as soon as the table allows: gin or knock when offered, else
    pass while the open card may be passed, else draw (and sort, when asked), else discard the
    card a declaration would drop."""
    buttons = table["buttons"]
    if buttons["gin"] or buttons["knock"]:
        app.ok("press", command="gin" if buttons["gin"] else "knock")
    elif buttons["pass"]:
        app.ok("press", command="pass")
    elif not table["cardTaken"]:
        app.ok("press", command="deck")
        app.ok("until", state="table.inputEnabled", equals=True, timeout=10)
        if sort_after_draw:
            app.ok("press", command="sort")
            app.ok("until", state="table.inputEnabled", equals=True, timeout=10)
    else:
        app.ok("press", card=table["_tmp_card"])
        app.ok("press", card=table["_tmp_card"])


def check_working(test, settlement):
    """The winner's row spells out its gain from the deadwoods shown."""
    winner = settlement["winner"]
    rows = settlement["rows"]
    others = [row["deadwood"] for row in rows if row["seat"] != winner]
    own = rows[winner]["deadwood"]
    working = " + ".join(map(str, others)) + f" - {own} = {sum(others) - own}"
    if settlement["doubled"]:
        working = "x2 spade: " + working
    if settlement["bonus"] != "none":
        working += ", +25 " + settlement["bonus"]
    test.assertEqual(rows[winner]["working"], working)
    test.assertEqual(sum(others) - own + (25 if settlement["bonus"] != "none" else 0),
                     settlement["gains"][winner])
    for row in rows:
        if row["seat"] != winner:
            test.assertEqual(row["working"], "")


class PaceTest(unittest.TestCase):
    def pass_wait_frames(self, speed):
        """Frames from the user's pass of the first open card to the robot's turn."""
        with start(11, speed) as app:
            choose_table(app, "oklahoma", 2, 2, 0)
            app.ok("until", state="table.buttons.pass", equals=True, timeout=30)
            app.ok("wait", seconds=1.5)  # past the input lock of the deal
            scale = app.state()["options"]["timeScale"]
            before = frame(app)
            app.ok("press", command="pass")
            app.ok("until", state="table.turnRing", equals=ROBOT_SEAT, timeout=10)
            return frame(app) - before, scale

    def test_default_speed_keeps_the_waits_and_faster_speeds_shorten_them(self):
        # The pass waits 1.5 s before the next turn: 90 frames at 60 a second.
        frames, scale = self.pass_wait_frames("normal")
        self.assertEqual(scale, 1.0)
        self.assertIn(frames, (90, 91))
        frames, scale = self.pass_wait_frames("fast")
        self.assertEqual(scale, 2.0)
        self.assertIn(frames, (45, 46))
        frames, scale = self.pass_wait_frames("fastest")
        self.assertEqual(scale, 4.0)
        self.assertIn(frames, (23, 24))

    def play_match(self, speed, at_result=None):
        """Plays a two-seat match at the speed, acting as soon as the table lets the user;
        returns what the user saw at each decision, the result and the frames it took.
        at_result(app) runs on the result screen before the app closes."""
        with start(31, speed) as app:
            choose_table(app, "ginrummy", 2, 2, 0)
            start_frame, seen = frame(app), []
            for _ in range(400):
                state = wait_for_user_turn(app, timeout=120)
                if "result" in state:
                    result = state["result"]
                    if at_result:
                        at_result(app)
                    return seen, (result["wonText"], result["_chipAmount"]), frame(app) - start_frame
                if "settlement" in state:
                    settlement = state["settlement"]
                    check_working(self, settlement)
                    seen.append(("settlement", settlement["winner"],
                                 [row["total"] for row in settlement["rows"]]))
                    if settlement["nextRound"]:
                        app.ok("press", command="nextround")
                    app.ok("wait", seconds=0.25 / (4 if speed == "fastest" else 1))
                    continue
                table = state["table"]
                robot = table["robots"][0]
                seen.append((table["handInOrder"], table["OpenCard"], sorted(robot["player_cards"])))
                act_at_once(app, table, sort_after_draw=True)
                app.ok("wait", seconds=1 / 60)
            raise AssertionError("the match did not end")

    def test_fastest_plays_the_same_match_in_a_quarter_of_the_frames(self):
        normal_moves, normal_result, normal_frames = self.play_match("normal")
        fast_moves, fast_result, fast_frames = self.play_match("fastest")
        self.assertGreater(len(normal_moves), 10)
        self.assertEqual(fast_moves, normal_moves)
        self.assertEqual(fast_result, normal_result)
        # A quarter, give or take the frames a wait rounds up to.
        self.assertLess(fast_frames, normal_frames * 0.3)
        self.assertGreater(fast_frames, normal_frames * 0.2)

    def test_escape_on_the_result_goes_to_the_lobby_like_its_button(self):
        def escape(app):
            loads = app.state()["sceneLoad"]["count"]
            app.ok("key", key="Escape")
            app.ok("until", state="sceneLoad", equals={"count": loads + 1, "name": "Dashboard"},
                   timeout=10)
            app.ok("until", state="dashboard.userChip", timeout=20)

        self.play_match("fastest", at_result=escape)


class TurnPromptTest(unittest.TestCase):
    def test_the_prompt_and_ring_follow_the_turn(self):
        with start(11) as app:
            choose_table(app, "oklahoma", 2, 2, 0)
            app.ok("until", state="table.buttons.pass", equals=True, timeout=30)
            table = app.state()["table"]
            self.assertEqual(table["turnPrompt"], "Your turn: take the open card or pass")
            self.assertEqual(table["turnRing"], 0)
            self.assertEqual(table["knockHint"], f"knock at {table['targetDeadwood']}")
            self.assertTrue(table["userDeadwoodLabel"].endswith(f"/{table['targetDeadwood']}"))
            robot = table["robots"][0]["username"]
            app.ok("wait", seconds=1.5)
            app.ok("press", command="pass")
            app.ok("until", state="table.turnRing", equals=ROBOT_SEAT, timeout=10)
            self.assertEqual(app.state()["table"]["turnPrompt"], f"{robot} is thinking")
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_turn_robot.png"))
            state = wait_for_user_turn(app)
            table = state["table"]
            self.assertEqual(table["turnRing"], 0)
            expected = ("Your turn: take the open card or pass" if table["buttons"]["pass"]
                        else "Your turn: draw a card")
            self.assertEqual(table["turnPrompt"], expected)
            if not table["buttons"]["pass"]:
                app.ok("press", command="deck")
                app.ok("until", state="table.inputEnabled", equals=True, timeout=10)
                self.assertEqual(app.state()["table"]["turnPrompt"], "Your turn: discard")


class KeyboardTest(unittest.TestCase):
    def key(self, app, name, took="Gin_PlayUI"):
        answer = app.ok("key", key=name)
        self.assertEqual(answer["took"], took, name)

    def focus(self, app, card):
        """Moves the highlight to the card with Left and Right."""
        for _ in range(24):
            table = app.state()["table"]
            want = table["handInOrder"].index(card)
            if table["keyFocus"] == want:
                return
            self.key(app, "Right" if table["keyFocus"] < want else "Left")
        raise AssertionError("the highlight did not reach " + card)

    def test_a_whole_round_by_keyboard_alone(self):
        with start(31) as app:
            choose_table(app, "ginrummy", 2, 2, 0)
            lifted = False
            for _ in range(200):
                state = wait_for_user_turn(app)
                if "settlement" in state or "result" in state:
                    break
                table = state["table"]
                buttons = table["buttons"]
                if buttons["gin"] or buttons["knock"]:
                    self.key(app, "G" if buttons["gin"] else "K")
                elif buttons["pass"]:
                    self.key(app, "P")
                elif not table["cardTaken"]:
                    stock = table["stock"]
                    self.key(app, "Space")
                    app.ok("until", state="table.inputEnabled", equals=True, timeout=10)
                    self.assertEqual(app.state()["table"]["stock"], stock - 1)
                    self.key(app, "S")
                    app.ok("until", state="table.inputEnabled", equals=True, timeout=10)
                else:
                    card = table["_tmp_card"]
                    self.focus(app, card)
                    if not lifted:  # Up lifts the highlighted card, Down lowers it
                        self.key(app, "Up")
                        app.ok("screenshot", file=os.path.join(SHOTS, "gin_keys_lifted.png"))
                        lifted = True
                    self.key(app, "Enter")
                    app.ok("wait", seconds=0.1)
                    self.assertEqual(app.state()["table"]["OpenCard"], card)
                app.ok("wait", seconds=1 / 60)
            else:
                raise AssertionError("the round did not end")
            settlement = app.state()["settlement"]
            self.assertIn(settlement["winner"], (0, 1))
            self.assertTrue(lifted)

    def test_shift_and_an_arrow_move_the_highlighted_card_within_the_hand(self):
        with start(31) as app:
            choose_table(app, "ginrummy", 2, 2, 0)
            wait_for_user_turn(app)
            hand = app.state()["table"]["handInOrder"]
            self.focus(app, hand[0])
            for key, expected_focus in (("Shift+Right", 1), ("Shift+Right", 2), ("Shift+Left", 1)):
                self.key(app, key)
                app.ok("until", state="table.inputEnabled", equals=True, timeout=10)
                table = app.state()["table"]
                self.assertEqual(table["keyFocus"], expected_focus, key)
                self.assertEqual(table["handInOrder"][expected_focus], hand[0], key)
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_keys_moved.png"))
            moved = app.state()["table"]["handInOrder"]
            self.assertEqual(moved, [hand[1], hand[0]] + hand[2:])
            # The cards lie as the order says, left to right.
            xs = [app.ok("find", card=card)["position"][0] for card in moved]
            self.assertEqual(xs, sorted(xs))

    def test_keys_list_escape_and_enter_in_the_leave_dialog(self):
        with start(11) as app:
            choose_table(app, "oklahoma", 2, 2, 0)
            app.ok("until", state="table.buttons.pass", equals=True, timeout=30)
            self.key(app, "F1")
            self.assertTrue(app.state()["table"]["keysHelp"])
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_keys_list.png"))
            self.key(app, "Space")  # the list covers the table: Space only closes it
            table = app.state()["table"]
            self.assertFalse(table["keysHelp"])
            self.assertFalse(table["cardTaken"])
            app.ok("press", command="keys")
            self.assertTrue(app.state()["table"]["keysHelp"])
            app.ok("press", command="closeKeys")
            self.assertFalse(app.state()["table"]["keysHelp"])
            # Escape asks to leave; the alert takes every key, so K does nothing under it; Enter
            # presses its default button, which leaves.
            self.key(app, "Escape")
            app.ok("wait", seconds=0.8)
            self.assertEqual(app.state()["table"]["alert"]["title"], "Exit Table")
            answer = app.ok("key", key="K")
            self.assertEqual(answer["took"], "Alert_UI")
            app.ok("key", key="Enter")
            app.ok("until", state="scene", equals="Dashboard", timeout=10)


class WindowCloseTest(unittest.TestCase):
    def test_the_lobby_closes_at_once(self):
        with start(11) as app:
            self.assertIsNone(app.ok("close")["took"])
            self.assertEqual(app.proc.wait(timeout=20), 0)

    def test_during_a_match_the_close_button_asks_first(self):
        with start(11) as app:
            choose_table(app, "oklahoma", 2, 2, 0)
            self.assertEqual(app.ok("close")["took"], "Gin_PlayUI")
            app.ok("wait", seconds=0.8)
            alert = app.state()["table"]["alert"]
            self.assertEqual(alert["message"], "Leave the table? The boot is lost.")
            self.assertEqual(alert["buttons"], [0, 2])
            self.assertEqual(app.ok("close")["took"], "Gin_PlayUI")  # no second question
            app.ok("press", command="no")
            app.ok("wait", seconds=0.8)
            self.assertIsNone(app.state()["table"]["alert"])
            self.assertEqual(app.state()["scene"], "GinPlaying")
            app.ok("close")
            app.ok("wait", seconds=0.8)
            app.ok("press", command="exit")
            self.assertEqual(app.proc.wait(timeout=20), 0)


if __name__ == "__main__":
    driver.main()
