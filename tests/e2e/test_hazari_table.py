"""Whole Hazari games through the automation driver: from the lobby's Hazari tile and Quick Play
to the result screen, with the hand left alone, re-ordered by drag, or played at once with Ready;
every round's points, the running totals, the end of the game and the pot checked as they come.
Drags outside the arrangement phase are tried on the way; the other edges are in
test_hazari_edges.py."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
HAND_GROUPS = [1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4]
EDGE = [-40, 0]  # the uncovered left edge of a card in the fanned hand


def hazari(app):
    return app.state()["hazari"]


def seat_chips(table):
    return [seat["chips"] for seat in table["seats"]]


def hand_steps(app, hand):
    """The distances between neighbouring cards of the hand as laid out."""
    xs = [app.ok("find", card=name)["position"][0] for name in hand]
    return [round(b - a) for a, b in zip(xs, xs[1:])]


def open_from_tile(app, boot_index):
    app.ok("press", command="hazari")
    app.ok("wait", seconds=0.5)
    app.ok("set", name="betSlider2", value=boot_index)
    popup = app.state()["popup"]
    app.press_and_load("HazariPlaying", command="play")
    return popup["bootAmount"]


class HazariGame:
    """Plays one game to its result screen and checks every round on the way."""

    def __init__(self, test, app, on_arrange=None):
        self.test, self.app, self.on_arrange = test, app, on_arrange
        self.rounds = 0

    def play(self, in_play=False, max_rounds=None):
        """in_play: the first round is past its arrangement phase already. Returns the final
        totals, or None when max_rounds were played without an end."""
        while max_rounds is None or self.rounds < max_rounds:
            if not in_play:
                self.app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=60)
                if self.on_arrange:
                    self.on_arrange(self.app)
            in_play = False
            self.app.ok("until", state="hazari.scoreboard.isWinner", timeout=900)
            board = hazari(self.app)["scoreboard"]
            if self.check_round(board):
                self.app.ok("until", state="hazari.result.isWin", timeout=15)
                return board["totalScoreList"]
            self.app.ok("until", state="hazari.inputEnabled", equals=True, timeout=5)
            self.app.ok("press", command="next")
            self.app.ok("until", state="hazari.roundNumber", equals=self.rounds + 1, timeout=5)
        return None

    def check_round(self, board):
        """The scoreboard at a round's end; true when the game is over."""
        t = self.test
        self.rounds += 1
        rows = board["roundScoreList"]
        t.assertEqual(len(rows), self.rounds)
        t.assertEqual(sum(rows[-1]), 360, "a round hands out exactly 360 points")
        totals = [sum(row[seat] for row in rows) for seat in range(4)]
        t.assertEqual(board["totalScoreList"], totals)
        t.assertEqual(board["totalsShown"], [str(total) for total in totals])
        t.assertEqual(board["highlighted"], [False] * (self.rounds - 1) + [True])
        self.check_hand_detail(board)
        before = [totals[seat] - rows[-1][seat] for seat in range(4)]
        t.assertFalse(any(total > 999 for total in before), "the game went on past 999")
        over = any(total > 999 for total in totals)
        t.assertEqual(board["isWinner"], over)
        if over:
            t.assertEqual(board["continueTxt"], "Winner declare in 10 seconds.")
            t.assertEqual(board["buttons"], {"next": False, "continue": False})
        else:
            t.assertEqual(board["continueTxt"], "")
            t.assertEqual(board["buttons"], {"next": True, "continue": False})
        return over

    def check_hand_detail(self, board):
        """Each row's detail line tells its round's four hands, and they add up to the row."""
        t = self.test
        rows, detail = board["roundScoreList"], board["handDetail"]
        t.assertEqual(len(detail), len(rows))
        for row, hands in zip(rows, detail):
            t.assertEqual(len(hands), 4)
            won = [0] * 4
            for hand in hands:
                won[hand["winner"]] += hand["points"]
            t.assertEqual(won, row, "a round's hands add up to its row")
        names = board["namesShown"]
        t.assertTrue(all(names), names)
        expected = [" \u00b7 ".join(f"Hand {h + 1}: {names[hand['winner']]} {hand['points']}"
                                   for h, hand in enumerate(hands)) for hands in detail]
        t.assertEqual(board["handDetailShown"], expected)
        if self.rounds == 3:
            self.app.ok("wait", seconds=0.5)  # the list lays its new rows out
            self.app.ok("screenshot", file=os.path.join(SHOTS, "hazari_scoreboard_hands.png"))


class HazariTestCase(unittest.TestCase):
    def start(self, seed, data_dir=None):
        self.app = App(driver.BINARY, seed=seed, data_dir=data_dir)
        self.app.ok("until", state="dashboard.userChip", timeout=20)
        return self.app

    def tearDown(self):
        self.app.close()

    def check_payout(self, totals, boot, chips_before, table, profile_before):
        app = self.app
        share = app.call("Hazari_WinUI.Share", totals, boot)
        winners = [seat for seat in range(4) if share[seat] > 0]
        self.assertEqual(winners, [s for s in range(4) if totals[s] == max(totals)])
        self.assertEqual(sum(share), 4 * boot // len(winners) * len(winners))
        result = table["result"]
        for seat in range(4):
            shown = result["seats"][seat]
            self.assertEqual(shown["total"], str(totals[seat]))
            self.assertEqual(shown["name"], table["seats"][seat]["name"])
            self.assertEqual(shown["chips"], str(share[seat]) if share[seat] else f"-{boot}")
            self.assertEqual(table["seats"][seat]["chips"] - chips_before[seat], share[seat] - boot,
                             f"seat {seat} chips change by what the result screen shows")
        self.assertEqual(result["isWin"], 0 in winners)
        profile = app.state()["myProfile"]
        self.assertEqual(profile["hazariWin"] - profile_before["hazariWin"], int(0 in winners))
        self.assertEqual(profile["hazariLoss"] - profile_before["hazariLoss"], int(0 not in winners))


class HazariTableTest(HazariTestCase):
    def test_whole_game_from_the_tile_with_the_hand_left_alone_then_play_again_and_back(self):
        app = self.start(seed=11)
        start_chips = app.state()["myProfile"]["userChip"]
        profile = app.state()["myProfile"]
        boot = open_from_tile(app, 2)
        table = hazari(app)
        self.assertEqual(table["boot_amount"], boot)
        self.assertEqual(table["seats"][0]["chips"], start_chips - boot)
        chips_before = [chips + boot for chips in seat_chips(table)]
        self.assertEqual(len({seat["name"] for seat in table["seats"]}), 4)

        app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=30)
        app.ok("wait", seconds=0.5)  # the reveal's sort lays the hand out
        app.ok("screenshot", file=os.path.join(SHOTS, "hazari_arrangement.png"))
        table = hazari(app)
        self.assertEqual(table["pot"], f"{4 * boot:,}")
        self.assertEqual(table["group_no"], HAND_GROUPS)
        sorted_hand = app.call("CardSortingUitility.Sort", table["UserCards"])
        self.assertEqual([card["name"] for card in sorted_hand], table["UserCards"],
                         "the revealed hand is the automatic arrangement")
        # Four groups visibly apart: 3, 3, 3 and 4 cards, wider gaps between them.
        self.assertEqual(hand_steps(app, table["UserCards"]), [60, 60, 120] * 3 + [60, 60, 60])
        app.ok("until", state="hazari.UserCards.9", timeout=60)
        app.ok("until", state="hazari.UserCards.10", equals=None, timeout=60)
        app.ok("wait", seconds=0.5)
        shrunk = hazari(app)["UserCards"]
        self.assertEqual(shrunk, table["UserCards"][3:], "the user's first play is its front")
        self.assertEqual(hand_steps(app, shrunk), [60, 60, 120, 60, 60, 120, 60, 60, 60])
        totals = HazariGame(self, app).play(in_play=True)
        app.ok("wait", seconds=0.6)
        app.ok("screenshot", file=os.path.join(SHOTS, "hazari_result.png"))
        self.check_payout(totals, boot, chips_before, hazari(app), profile)

        # Another game at the same table: a fresh scoreboard and a fresh boot.
        chips = hazari(app)["seats"][0]["chips"]
        app.press_and_load("HazariPlaying", command="play")
        table = hazari(app)
        self.assertEqual(table["seats"][0]["chips"], chips - boot)
        self.assertEqual(table["roundNumber"], 1)
        app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=30)
        app.ok("press", command="scoreboard")
        self.assertEqual(hazari(app)["scoreboard"]["roundScoreList"], [])
        app.ok("press", command="continue")
        app.ok("press", command="back")
        app.ok("wait", seconds=0.5)
        self.assertEqual(app.state()["alert"]["title"], "Exit Table")
        app.press_and_load("Dashboard", command="exit")
        self.assertEqual(app.state()["myProfile"]["userChip"], chips - boot)

    def test_quick_play_with_ready_at_once_and_pressed_twice(self):
        app = self.start(seed=4)
        chips = app.state()["myProfile"]["userChip"]
        app.press_and_load("HazariPlaying", command="playNow")
        table = hazari(app)
        boot = table["boot_amount"]
        self.assertEqual(boot, 7000, "with 50,000 chips quick play takes the 7,000 boot")
        chips_before = [c + boot for c in seat_chips(table)]
        profile = app.state()["myProfile"]

        def ready_twice(app):
            app.ok("press", command="ready")
            self.assertFalse(hazari(app)["isArrangingCards"])
            again = app.send("press", command="ready")
            self.assertFalse(again.get("ok"), "Ready is gone once play starts")
            table = hazari(app)
            self.assertEqual(table["COUNT"], 1)
            self.assertEqual(table["buttons"], {"ready": False, "sort": False, "hint": False})

        totals = HazariGame(self, app, on_arrange=ready_twice).play()
        self.check_payout(totals, boot, chips_before, hazari(app), profile)

    def test_whole_game_with_the_hand_reordered_by_drag_and_no_drag_outside_the_phase(self):
        app = self.start(seed=23)
        dealt = []

        def drag_during_the_deal():
            app.ok("until", state="hazari.UserCards.5", timeout=30)
            before = hazari(app)["UserCards"]
            app.send("drag", card=before[0], at=EDGE, to={"card": before[4]}, steps=12)
            app.ok("wait", seconds=0.1)
            dealt.append((before, hazari(app)["UserCards"][:len(before)]))

        open_from_tile(app, 0)
        drag_during_the_deal()
        self.assertEqual(dealt[0][1], dealt[0][0], "no re-ordering during the deal")

        def drag(app):
            app.ok("wait", seconds=0.5)
            hand = hazari(app)["UserCards"]
            app.ok("drag", card=hand[0], at=EDGE, to={"card": hand[7]}, steps=24)
            table = hazari(app)
            moved = table["UserCards"]
            self.assertEqual(sorted(moved), sorted(hand))
            self.assertEqual(moved.index(hand[0]), 7, "dragged past seven neighbours")
            self.assertEqual([c for c in moved if c != hand[0]], hand[1:])
            self.assertEqual(table["group_no"], HAND_GROUPS)
            if len(dealt) == 1:
                # Sort puts the automatic arrangement back; the drag then holds again.
                dealt.append(moved)
                app.ok("press", command="sort")
                app.ok("wait", seconds=0.5)
                self.assertEqual(hazari(app)["UserCards"], hand)
                self.assertTrue(hazari(app)["inputEnabled"])
                app.ok("drag", card=hand[0], at=EDGE, to={"card": hand[7]}, steps=24)
                self.assertEqual(hazari(app)["UserCards"], moved)
            app.ok("press", command="ready")
            app.ok("until", state="hazari.glow", equals=0, timeout=20)
            played = [group for group in hazari(app)["TableDeckCardList"]
                      if group[0]["_deckindex"] == 0]
            self.assertEqual([card["name"] for card in played[0]], moved[:3],
                             "the user's first play is the front of the arranged hand")
            # Play is on: the rest of the hand no longer moves under a drag.
            rest = hazari(app)["UserCards"]
            app.ok("drag", card=rest[0], at=EDGE, to={"card": rest[5]}, steps=12)
            app.ok("wait", seconds=0.3)
            self.assertEqual(hazari(app)["UserCards"], rest)

        HazariGame(self, app, on_arrange=drag).play()


if __name__ == "__main__":
    driver.main()
