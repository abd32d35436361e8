"""The Gin table played through the automation driver: the deal, the open-card phase, the user's
draw, discard and drag, the robot's turns, a knock, and an emptied stock. Fixed seeds."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())


def table(app):
    return app.state()["table"]


def open_table(app, mode, players, boot=5000, target=50):
    app.ok("wait", seconds=0.5)
    app.call("GS.LoadPlayScene", mode, players, boot, target)
    app.ok("until", state="table.COUNT", equals=1, timeout=20)


def wait_user_turn(app, timeout=40):
    """Until the user may act with input on; False when the round ended first."""
    answer = app.send("until", state="table.userTurn", equals=True, timeout=timeout)
    if not answer["ok"]:
        return False
    app.ok("until", state="table.inputEnabled", equals=True, timeout=5)
    return True


def double_tap(app, card):
    app.ok("press", card=card)
    app.ok("press", card=card)


def draw_and_settle(app):
    app.ok("press", command="deck")
    app.ok("wait", seconds=1.3)  # the input lock after a draw


def best_sort(app):
    """Sorts both ways and keeps the arrangement with the lower deadwood."""
    seen = []
    for _ in range(2):
        app.ok("press", command="sort")
        app.ok("wait", seconds=1.3)
        seen.append(table(app)["userdeadwood"])
    if seen[1] > seen[0]:
        app.ok("press", command="sort")
        app.ok("wait", seconds=1.3)


def play_simple_turn(app, sort=False):
    """Pass in the open-card phase, else draw, optionally sort, and discard the card a
    declaration would drop. Returns the table after the draw (None after a pass)."""
    state = table(app)
    if state["buttons"]["pass"]:
        app.ok("press", command="pass")
        return None
    draw_and_settle(app)
    if sort:
        best_sort(app)
    state = table(app)
    if not (state["buttons"]["knock"] or state["buttons"]["gin"]):
        double_tap(app, state["_tmp_card"])
    return state


class TwoPlayerTable(unittest.TestCase):
    def setUp(self):
        self.app = App(driver.BINARY, seed=4)

    def tearDown(self):
        self.app.close()

    def test_deal_open_card_phase_draw_discard_drag_and_robot(self):
        app = self.app
        app.ok("wait", seconds=0.5)
        app.call("GS.LoadPlayScene", "ginrummy", 2, 5000, 50)
        app.ok("wait", seconds=2.3)  # half-way through the deal
        app.ok("screenshot", file=os.path.join(SHOTS, "gin_table_deal.png"))
        app.ok("until", state="table.COUNT", equals=1, timeout=20)

        state = table(app)
        self.assertEqual(len(state["UserCards"]), 10)
        self.assertEqual(len(state["robots"][0]["player_cards"]), 10)
        self.assertEqual(state["stock"], 31)
        self.assertIsNotNone(state["OpenCard"])
        self.assertEqual(state["targetDeadwood"], 10)
        dealt = state["UserCards"] + state["robots"][0]["player_cards"] + [state["OpenCard"]]
        self.assertEqual(len(set(dealt)), 21)
        self.assertFalse(app.ok("find", name="_player1")["exists"])

        # The user moves first and passes; the robot passes too.
        self.assertEqual(state["firstTurn"], 0)
        self.assertTrue(state["buttons"]["pass"])
        self.assertEqual(state["hints"], {"openCard": True, "stock": False})
        self.assertFalse(state["stockButton"])
        open_card = state["OpenCard"]
        app.ok("press", command="pass")
        self.assertTrue(wait_user_turn(app))

        # Back at the first player with nobody taking: the user must draw from the stock.
        state = table(app)
        self.assertEqual(state["COUNT"], 3)
        self.assertEqual(state["OpenCard"], open_card)
        self.assertTrue(state["isTurnReveal"])
        self.assertFalse(state["buttons"]["pass"])
        self.assertEqual(state["hints"], {"openCard": False, "stock": True})
        self.assertTrue(state["stockButton"])
        self.assertFalse(app.send("press", card=open_card)["ok"])
        self.assertFalse(table(app)["cardTaken"])

        # A tap before the draw lifts a card, a double tap only hints.
        hand = state["UserCards"]
        app.ok("press", card=hand[4])
        self.assertTrue(app.ok("find", card=hand[4])["isCardUp"])
        app.ok("press", card=hand[4])
        self.assertFalse(app.ok("find", card=hand[4])["isCardUp"])
        self.assertIn("First pick up card!", app.state()["toasts"])
        self.assertEqual(len(table(app)["UserCards"]), 10)

        draw_and_settle(app)
        state = table(app)
        self.assertTrue(state["cardTaken"])
        self.assertEqual(len(state["UserCards"]), 11)
        self.assertEqual(state["stock"], 30)
        self.assertEqual(state["hints"], {"openCard": False, "stock": False})
        self.assertIn("Double Tap On Card To Throw", app.state()["toasts"])

        thrown = state["UserCards"][2]
        double_tap(app, thrown)
        state = table(app)
        self.assertEqual(state["OpenCard"], thrown)
        self.assertFalse(state["cardTaken"])
        self.assertNotIn(thrown, state["UserCards"])
        self.assertEqual(len(state["UserCards"]), 10)

        # The robot plays its turn and hands it back.
        self.assertTrue(wait_user_turn(app))
        state = table(app)
        self.assertEqual(len(state["robots"][0]["player_cards"]), 10)
        self.assertIn("Robot Take 2 ==== Dekc Card :", " ".join(app.state()["log"]))
        self.assertNotEqual(state["OpenCard"], thrown)

        # Dragging the first card past three neighbours moves it to the fourth place.
        before = state["UserCards"]
        app.ok("drag", card=before[0], to={"card": before[3]}, steps=12)
        app.ok("wait", seconds=0.5)
        after = table(app)["UserCards"]
        self.assertEqual(after, before[1:4] + [before[0]] + before[4:])

        # A drop on the discard area before drawing only puts the card back; after the draw it
        # discards.
        app.ok("drag", card=after[5], to={"name": "deckBGRef"}, steps=8)
        app.ok("wait", seconds=0.5)
        self.assertEqual(table(app)["UserCards"], after)
        draw_and_settle(app)
        drawn = table(app)["UserCards"][-1]
        app.ok("drag", card=drawn, to={"name": "deckBGRef"}, steps=8)
        state = table(app)
        self.assertEqual(state["OpenCard"], drawn)
        self.assertEqual(state["UserCards"], after)

        # The exit question, answered "no".
        self.assertTrue(wait_user_turn(app))
        app.ok("press", command="back")
        app.ok("wait", seconds=1)
        alert = table(app)["alert"]
        self.assertEqual(alert["title"], "Exit Table")
        self.assertEqual(alert["message"], "Are you sure you want to leave table? The boot is lost.")
        self.assertEqual(alert["buttons"], [0, 2])
        self.assertFalse(app.send("press", command="sort")["ok"])  # the alert covers the table
        app.ok("press", command="no")
        app.ok("wait", seconds=0.5)
        self.assertIsNone(table(app)["alert"])

        # Asked again and answered "exit": the loading overlay, then the lobby.
        app.ok("press", command="back")
        app.ok("wait", seconds=1)
        app.ok("press", command="exit")
        self.assertTrue(app.state()["preloader"])
        app.ok("until", state="scene", equals="Dashboard", timeout=3)


class QuestionsOverTheTable(unittest.TestCase):
    def test_a_robot_waits_while_a_question_is_open_and_goes_on_after(self):
        with App(driver.BINARY, seed=4) as app:
            app.until_lobby()
            open_table(app, "ginrummy", 3)
            self.assertFalse(table(app)["userTurn"])  # a robot is to move first
            for opening, (op, closing) in (
                    (("key", {"key": "Escape"}), ("press", {"command": "no"})),
                    (("press", {"command": "setting"}), ("key", {"key": "Escape"})),
                    (("press", {"command": "howToPlay"}), ("key", {"key": "Escape"}))):
                with self.subTest(opening=opening):
                    app.ok(opening[0], **opening[1])
                    before = table(app)
                    app.ok("wait", seconds=8)
                    during = table(app)
                    for field in ("turnNumber", "stock", "OpenCard", "turnPrompt"):
                        self.assertEqual(during[field], before[field], field)
                    app.ok(op, **closing)
                    app.ok("wait", seconds=0.8)
            # Closed, the robots play on to the user's turn.
            app.ok("until", state="table.userTurn", equals=True, timeout=30)
            # A notice at the table stands clear of the hand.
            first = table(app)["handInOrder"][0]
            app.ok("press", card=first)
            app.ok("press", card=first)  # a double tap before drawing: "First pick up card!"
            app.ok("wait", seconds=0.3)
            self.assertEqual(app.state()["toasts"][-1], "First pick up card!")
            toast = app.ok("find", name="ToastBox")
            top_of_hand = min(app.ok("find", card=card)["position"][1]
                              for card in table(app)["handInOrder"]) - 70
            self.assertLess(toast["position"][1] + 32, top_of_hand, app.state()["toasts"][-3:])


class KnockWithinLimit(unittest.TestCase):
    def test_user_knocks_when_deadwood_is_within_the_limit(self):
        with App(driver.BINARY, seed=3) as app:
            open_table(app, "ginrummy", 2)
            drawn = None
            for _ in range(20):
                self.assertTrue(wait_user_turn(app), "the round ended before the user could knock")
                drawn = play_simple_turn(app, sort=True)
                if drawn and drawn["buttons"]["knock"]:
                    break
            self.assertTrue(drawn and drawn["buttons"]["knock"])
            self.assertLessEqual(drawn["userdeadwood"], drawn["targetDeadwood"])
            self.assertIn(1, drawn["group_no"])  # at least two melds tinted
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_table_melds.png"))
            tints = {app.ok("find", card=c)["tint"] for c in drawn["UserCards"]}
            self.assertGreaterEqual(len(tints), 3)  # two meld tints and plain white

            discard = drawn["_tmp_card"]
            app.ok("press", command="knock")
            app.ok("wait", seconds=0.3)
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_table_knock.png"))
            state = table(app)
            self.assertEqual(state["roundDeclare"], 0)
            self.assertFalse(state["userTurn"])
            self.assertEqual(state["OpenCard"], discard)
            self.assertEqual(len(state["UserCards"]), 10)
            self.assertLessEqual(state["userdeadwood"], state["targetDeadwood"])
            self.assertFalse(any(state["buttons"].values()))
            app.ok("wait", seconds=3.5)
            # The settlement screen takes over, or without one the round ends here.
            settled = app.ok("find", name="Gin_RoundUI")["exists"]
            if not settled:
                self.assertIn("declared by player 0", " ".join(app.state()["log"]))
            self.assertEqual(table(app)["UserCards"], [])


class ThreePlayerTable(unittest.TestCase):
    def test_deal_of_seven_and_an_emptied_stock_deals_the_next_round(self):
        with App(driver.BINARY, seed=3) as app:
            open_table(app, "straight", 3)
            state = table(app)
            self.assertEqual(len(state["UserCards"]), 7)
            self.assertEqual([len(r["player_cards"]) for r in state["robots"]], [7, 7])
            self.assertEqual(state["stock"], 30)
            self.assertEqual(state["targetDeadwood"], 0)
            self.assertTrue(app.ok("find", name="_player1")["active"])
            self.assertFalse(app.ok("find", name="userCardRef8")["exists"])

            for _ in range(40):
                if not wait_user_turn(app, timeout=30):
                    break
                play_simple_turn(app)
            alert = table(app)["alert"]
            self.assertIsNotNone(alert, "the stock never ran out")
            self.assertEqual(alert["title"], "Deck Empty!")
            self.assertEqual(alert["buttons"], [3])
            state = table(app)
            self.assertEqual(state["stock"], 0)
            self.assertEqual(state["UserCards"], [])
            points = [r["playertotalPoint"] for r in state["robots"]] + [state["usertotalpoint"]]

            app.ok("wait", seconds=1)
            app.ok("press", command="continue")
            app.ok("until", state="table.roundNumber", equals=2, timeout=5)
            app.ok("until", state="table.COUNT", equals=1, timeout=20)
            state = table(app)
            self.assertIsNone(state["alert"])
            self.assertEqual(len(state["UserCards"]), 7)
            self.assertEqual(state["stock"], 30)
            self.assertEqual(
                [r["playertotalPoint"] for r in state["robots"]] + [state["usertotalpoint"]],
                points)


class UserEmptiesTheStock(unittest.TestCase):
    def test_the_next_deal_starts_from_a_clean_table(self):
        with App(driver.BINARY, seed=7) as app:
            open_table(app, "straight", 3)
            for _ in range(40):
                self.assertTrue(wait_user_turn(app, timeout=30))
                if table(app)["stock"] == 1:
                    break
                play_simple_turn(app)
            draw_and_settle(app)
            double_tap(app, table(app)["_tmp_card"])  # the discard that finds the stock empty
            app.ok("until", state="table.alert.title", equals="Deck Empty!", timeout=5)
            app.ok("wait", seconds=0.6)  # longer than the deadwood panel's grow
            self.assertEqual(app.ok("find", name="DeadwoodPanel")["scale"], [0, 0])

            app.ok("press", command="continue")
            app.ok("until", state="table.roundNumber", equals=2, timeout=5)
            # Every frame of the new deal up to its open card: the fresh stock, no stale panel.
            frames = 0
            while table(app)["OpenCard"] is None:
                state = table(app)
                self.assertEqual(app.ok("find", name="totaldeckTxt")["text"],
                                 str(state["stock"]))
                self.assertEqual(app.ok("find", name="DeadwoodPanel")["scale"], [0, 0])
                app.ok("wait", seconds=1 / 60)
                frames += 1
                self.assertLess(frames, 600, "the deal never turned its open card")
            self.assertGreater(frames, 30)


if __name__ == "__main__":
    driver.main()
