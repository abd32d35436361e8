"""Whole Gin matches from the lobby through the automation driver: table selection, the user's
turns (draw, sort, discard the highest unmatched card, knock or gin when offered), the round
settlements through "nextround", and the result screen with its payout. Fixed seeds, short
targets, every variant at two and three seats."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
BOOTS = [500, 1000, 2000, 3000, 5000, 7000, 10000]
POINTS = [10, 50, 100, 150]
MATCH_STEPS = 3000  # driver round trips a match may take; a stuck match fails


def chips(amount):
    return f"{amount:,}"


def purse(state):
    """The user's chips and every robot's chips, by robot id."""
    robots = {robot["userId"]: robot["chip"] for robot in state["GS"]["ROBODetails"]}
    return state["myProfile"]["userChip"], robots


def choose_table(app, variant, players, boot_index, point_index):
    app.ok("press", command="ginrummy")
    app.ok("wait", seconds=0.5)
    app.ok("press", command=variant)
    app.ok("press", command=str(players))
    app.ok("set", name="betSlider", value=boot_index)
    app.ok("set", name="pointSlider", value=point_index)
    popup = app.state()["popup"]
    assert popup["_gameMode"] == variant and popup["totalPlayer"] == players, popup
    assert popup["bootAmount"] == BOOTS[boot_index], popup
    assert popup["pointValueTxt"] == f"Point : {POINTS[point_index]}", popup
    app.press_and_load("GinPlaying", command="play")
    app.ok("until", state="table.COUNT", equals=1, timeout=30)


def best_sort(app):
    """Sorts both ways and keeps the arrangement with the lower deadwood."""
    seen = []
    for _ in range(2):
        app.ok("press", command="sort")
        app.ok("wait", seconds=1.3)
        seen.append(app.state()["table"]["userdeadwood"])
    if seen[1] > seen[0]:
        app.ok("press", command="sort")
        app.ok("wait", seconds=1.3)


def user_move(app, table):
    """One action of the user on their turn: gin or knock when offered, else pass while the open
    card may be passed, else draw and sort, else discard the card a declaration would drop."""
    buttons = table["buttons"]
    if buttons["gin"]:
        app.ok("press", command="gin")
    elif buttons["knock"]:
        app.ok("press", command="knock")
    elif buttons["pass"]:
        app.ok("press", command="pass")
    elif not table["cardTaken"]:
        app.ok("press", command="deck")
        app.ok("wait", seconds=1.3)
        best_sort(app)
    else:
        app.ok("press", card=table["_tmp_card"])
        app.ok("press", card=table["_tmp_card"])
        app.ok("wait", seconds=1.3)


def play_match(app, on_settlement=None, budget=None, on_user_turn=None, until_last=False):
    """Plays until the result screen is up; returns the last settlement seen and the rounds.
    With a budget of driver steps, stops early when it runs out and returns None for the
    settlement. on_user_turn sees the table state before each of the user's actions. With
    until_last, stops on the match's last settlement before its Continue is pressed."""
    last, rounds = None, 0
    for _ in range(budget if budget is not None else MATCH_STEPS):
        state = app.state()
        if "result" in state:
            app.ok("wait", seconds=0.6)
            return state["settlement"], rounds
        if "settlement" in state:
            last = state["settlement"]
            if last["nextRound"]:
                rounds += 1
                if on_settlement:
                    on_settlement(last)
                app.ok("press", command="nextround")
            if until_last and last.get("continue"):
                return last, rounds
            app.continue_last_settlement(state)
            app.ok("wait", seconds=0.5)
            continue
        table = state.get("table")
        alert = table and table.get("alert")
        if alert and 3 in alert["buttons"]:  # the stock ran out: deal again
            app.ok("until", command="continue", timeout=2)
            app.ok("wait", seconds=0.6)  # the alert's opening
            app.ok("press", command="continue")
            app.ok("wait", seconds=0.6)  # and its closing
        elif table and table["userTurn"] and table["inputEnabled"] and not table["isDistributing"]:
            if on_user_turn:
                on_user_turn(table)
            user_move(app, table)
        else:
            app.ok("wait", seconds=0.25)
    if budget is not None:
        return None, rounds
    raise AssertionError("the match did not end")


class GinMatchTest(unittest.TestCase):
    def test_last_settlement_waits_for_continue_and_can_be_shown_again(self):
        with App(driver.BINARY, seed=5) as app:
            app.until_lobby()
            choose_table(app, "ginrummy", 2, 2, 0)
            last, _ = play_match(app, until_last=True)
            robot = last["rows"][1]
            self.assertGreaterEqual(len([card for card in robot["cards"] if card]), 10, robot)
            chips = app.state()["myProfile"]["userChip"]

            app.ok("wait", seconds=30)
            state = app.state()
            self.assertNotIn("result", state)
            self.assertTrue(state["settlement"]["continue"])
            self.assertEqual(state["settlement"]["rows"], last["rows"])
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_last_settlement.png"))

            app.ok("press", command="continue")
            app.ok("until", state="result.wonText", timeout=5)
            app.ok("wait", seconds=0.6)
            state = app.state()
            self.assertFalse(state["settlement"]["continue"])
            result = state["result"]
            self.assertEqual(result["wonText"], "YOU WON" if last["winner"] == 0 else "YOU LOST")
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_result_last_round.png"))

            app.ok("press", command="lastround")
            state = app.state()
            self.assertNotIn("result", state)
            self.assertTrue(state["settlement"]["continue"])
            self.assertEqual(state["settlement"]["rows"], last["rows"])

            app.ok("press", command="continue")
            state = app.state()
            self.assertEqual(state["result"], result)
            self.assertEqual(state["myProfile"]["userChip"], chips, "the pot is paid once")

    def run_match(self, seed, variant, players, boot_index=2, point_index=0):
        app = App(driver.BINARY, seed=seed)
        try:
            app.ok("until", state="dashboard.userChip", timeout=20)
            before = app.state()
            choose_table(app, variant, players, boot_index, point_index)
            boot, pot = BOOTS[boot_index], BOOTS[boot_index] * players
            seated = [seat["_detail"]["userId"] for seat in app.state()["GS"]["roboDetails"]]

            def check_round(settlement):
                winner = settlement["rows"][settlement["winner"]]
                self.assertLess(winner["total"], POINTS[point_index])

            settlement, rounds = play_match(app, check_round)
            after = app.state()
            result = after["result"]
            winner = settlement["winner"]
            self.assertGreaterEqual(settlement["rows"][winner]["totalPoint"] and
                                    int(settlement["rows"][winner]["totalPoint"].replace(",", "")),
                                    POINTS[point_index])
            user_chips, robots = purse(before)
            user_after, robots_after = purse(after)
            if winner == 0:
                self.assertEqual(result["wonText"], "YOU WON")
                self.assertEqual(result["_chipAmount"], "+ " + chips(pot))
                self.assertEqual(user_after, user_chips - boot + pot)
            else:
                self.assertEqual(result["wonText"], "YOU LOST")
                self.assertEqual(result["_chipAmount"], "- " + chips(boot))
                self.assertEqual(user_after, user_chips - boot)
                paid = seated[winner - 1]
                self.assertEqual(robots_after[paid], robots[paid] - boot + pot)
            self.assertEqual(user_after + sum(robots_after.values()),
                             user_chips + sum(robots.values()))
            for seat in after["GS"]["roboDetails"]:
                self.assertEqual(seat["playertotalPoint"], 0)
            return app, result, winner, rounds
        except BaseException:
            app.close()
            raise

    def test_every_variant_at_two_and_three_seats(self):
        outcomes, longest = [], 0
        for variant in ("straight", "ginrummy", "oklahoma"):
            for players in (2, 3):
                for seed, point_index in ((11, 0), (12, 1), (13, 0)):
                    with self.subTest(variant=variant, players=players, seed=seed):
                        app, _, winner, rounds = self.run_match(
                            seed, variant, players, point_index=point_index)
                        outcomes.append(winner == 0)
                        longest = max(longest, rounds + 1)
                        app.close()
        # Both ends of a match were reached somewhere in the sweep, and some match went on
        # through the settlement's next round.
        self.assertIn(True, outcomes)
        self.assertIn(False, outcomes)
        self.assertGreater(longest, 2)

    def test_play_again_keeps_the_stakes_and_continue_returns_to_the_lobby(self):
        app, _, _, _ = self.run_match(21, "ginrummy", 3, boot_index=3, point_index=0)
        try:
            app.ok("screenshot", file=os.path.join(SHOTS, "gin_match_result.png"))
            plays = app.state()["myProfile"]["ginPlay"]
            app.press_and_load("GinPlaying", command="play")
            app.ok("until", state="table.COUNT", equals=1, timeout=30)
            state = app.state()
            self.assertEqual(state["GS"]["_gameMode"], "ginrummy")
            self.assertEqual(state["GS"]["boot_amount"], 3000)
            self.assertEqual(state["GS"]["betPoint"], 10)
            self.assertEqual(state["GS"]["totalPlayer"], 3)
            self.assertEqual(state["table"]["roundNumber"], 1)
            self.assertEqual(state["table"]["usertotalpoint"], 0)
            self.assertEqual(state["myProfile"]["ginPlay"], plays + 1)
            self.assertNotIn("result", state)

            play_match(app)
            app.ok("press", command="continue")
            app.ok("until", state="dashboard.userChip", timeout=10)
            state = app.state()
            self.assertNotIn("table", state)
            self.assertEqual(state["dashboard"]["userChip"],
                             chips(state["myProfile"]["userChip"]))
        finally:
            app.close()

    def test_settlement_shows_rows_with_melds_first(self):
        app = App(driver.BINARY, seed=31)
        shots = []
        try:
            app.ok("until", state="dashboard.userChip", timeout=20)
            choose_table(app, "oklahoma", 3, 2, 1)

            def look(settlement):
                for row in settlement["rows"]:
                    cards = row["cards"]
                    spacers = [i for i, name in enumerate(cards) if name == ""]
                    self.assertIn(len(spacers), (0, 2))
                    if spacers:
                        self.assertEqual(spacers[1], spacers[0] + 1)
                self.assertEqual(sum(row["you"] for row in settlement["rows"]), 1)
                self.assertEqual(sum(row["knock"] or row["gin"] for row in settlement["rows"]), 1)
                if not shots:
                    path = os.path.join(SHOTS, "gin_settlement.png")
                    app.ok("screenshot", file=path)
                    shots.append(path)

            for _ in range(MATCH_STEPS):
                state = app.state()
                if shots or "result" in state:
                    break
                settlement = state.get("settlement")
                if settlement and settlement["nextRound"]:
                    look(settlement)
                    break
                table = state.get("table")
                if table and table["userTurn"] and table["inputEnabled"]:
                    user_move(app, table)
                else:
                    app.ok("wait", seconds=0.25)
            self.assertTrue(shots or "result" in app.state())
        finally:
            app.close()


if __name__ == "__main__":
    driver.main()
