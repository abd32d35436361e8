"""The Hazari table names the kind of each group: the user's four groups while arranging, each
seat's played group on the table, and the leading group marked in words. Each label is checked
against a classifier of its own over the cards the state shows, over a few fixed deals."""

import itertools
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
KINDS = ["Trio", "Pure run", "Run", "Colour", "Pair", "High card"]  # strongest first


def three_kind(cards):
    suits = {name.split("-")[0] for name in cards}
    ranks = sorted(int(name.split("-")[1]) for name in cards)
    high = sorted(14 if r == 1 else r for r in ranks)
    run = any(s[1] == s[0] + 1 and s[2] == s[1] + 1 for s in (ranks, high))
    if len(set(ranks)) == 1:
        return "Trio"
    if run:
        return "Pure run" if len(suits) == 1 else "Run"
    if len(suits) == 1:
        return "Colour"
    return "Pair" if len(set(ranks)) == 2 else "High card"


def kind_of(cards):
    """The best kind among the group's three-card choices; "High card" below three cards."""
    if len(cards) < 3:
        return "High card"
    return min((three_kind(c) for c in itertools.combinations(cards, 3)), key=KINDS.index)


class KindOracle(unittest.TestCase):
    def test_the_test_classifier(self):
        for cards, kind in [
            (["K-4", "L-4", "F-4"], "Trio"),
            (["C-1", "C-13", "C-12"], "Pure run"),
            (["C-1", "L-2", "C-3"], "Run"),
            (["F-2", "F-9", "F-5"], "Colour"),
            (["F-2", "K-2", "C-5"], "Pair"),
            (["F-2", "K-9", "C-5", "L-12"], "High card"),
            (["F-2", "K-9", "K-10", "K-11"], "Pure run"),
        ]:
            self.assertEqual(kind_of(cards), kind, cards)


class HazariKindLabels(unittest.TestCase):
    def tearDown(self):
        self.app.close()

    def check_arrangement(self, table):
        hand = table["UserCards"]
        groups = [hand[0:3], hand[3:6], hand[6:9], hand[9:]]
        self.assertEqual(table["groupKinds"], [kind_of(g) for g in groups], hand)

    def check_played(self, table):
        """Every group on the table carries its kind; the leading one, and only it, says so."""
        kinds = table["playedKinds"]
        for group in table["TableDeckCardList"]:
            seat = group[0]["_deckindex"]
            names = [card["name"] for card in group]
            self.assertEqual(kinds[seat].split(" · ")[0], kind_of(names), names)
        leader = table["leadingSeat"]
        self.assertEqual(table["leaderMark"], leader)
        self.assertEqual([k.endswith("Leads") for k in kinds], [s == leader for s in range(4)])

    def test_labels_match_the_cards_over_fixed_deals(self):
        for seed in (4, 9, 23):
            with self.subTest(seed=seed):
                self.app = App(driver.BINARY, seed=seed)
                app = self.app
                app.ok("until", state="dashboard.userChip", timeout=20)
                app.press_and_load("HazariPlaying", command="playNow")
                app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=60)
                self.check_arrangement(app.state()["hazari"])
                app.ok("press", command="sort")
                app.ok("wait", seconds=0.5)
                self.check_arrangement(app.state()["hazari"])
                if seed == 4:
                    app.ok("screenshot", file=os.path.join(SHOTS, "hazari_kinds_arranging.png"))
                app.ok("press", command="ready")
                self.assertEqual(app.state()["hazari"]["groupKinds"], [], "gone once play starts")
                full_tables = 0
                for _ in range(400):
                    table = app.state()["hazari"]
                    if table["TableDeckCardList"]:
                        self.check_played(table)
                    if len(table["TableDeckCardList"]) == 4:
                        full_tables += 1
                        if full_tables == 1 and seed == 4:
                            app.ok("screenshot", file=os.path.join(SHOTS, "hazari_kinds_played.png"))
                        if full_tables >= 3:
                            break
                    app.ok("wait", seconds=0.1)
                self.assertGreaterEqual(full_tables, 1, "a whole hand was seen on the table")
                app.close()
        self.app = App(driver.BINARY, seed=1)  # for tearDown


if __name__ == "__main__":
    driver.main()
