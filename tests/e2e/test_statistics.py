"""The profile's statistics through the automation driver: after a whole Gin match the game's
row counts it, and the chart holds the chips the match left, kept across a restart; matches left
at the table show as left; the chart's bars spread over the plot on a scale of round ends."""

import json
import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402
from test_gin_match import choose_table, play_match  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())


def open_stats(app):
    app.ok("press", command="profile")
    app.ok("wait", seconds=1)
    app.ok("press", command="stats")
    app.ok("wait", seconds=0.3)
    return app.state()["stats"]


class StatisticsTest(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-stats-")

    def tearDown(self):
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def start(self):
        return App(driver.BINARY, seed=21, data_dir=self.data_dir,
                   extra_args=["--ads-url", "ads/missing.json"]).until_lobby()

    def test_a_match_shows_in_its_row_and_on_the_chart(self):
        app = self.start()
        try:
            stats = open_stats(app)
            self.assertEqual(stats["balances"], [])
            self.assertEqual([row["games"] for row in stats["rows"]], [0, 0, 0, 0])
            self.assertEqual(app.ok("key", key="Escape")["took"], "StatsUI")
            app.ok("wait", seconds=0.2)
            self.assertNotIn("stats", app.state())
            self.assertEqual(app.ok("key", key="Escape")["took"], "ProfileUI")
            app.ok("wait", seconds=1)
            choose_table(app, "ginrummy", 3, 3, 0)
            settlement, _ = play_match(app)
            app.ok("press", command="continue")
            app.ok("until", state="dashboard.userChip", timeout=20)
            app.ok("wait", seconds=1)
            chips = app.state()["myProfile"]["userChip"]
        finally:
            app.close()
        app = self.start()
        try:
            stats = open_stats(app)
            app.ok("screenshot", file=os.path.join(SHOTS, "statistics.png"))
            rows = {row["mode"]: row for row in stats["rows"]}
            won = settlement["winner"] == 0
            self.assertEqual(rows["ginrummy"]["games"], 1)
            self.assertEqual((rows["ginrummy"]["wins"], rows["ginrummy"]["losses"]),
                             (1, 0) if won else (0, 1))
            self.assertEqual(rows["ginrummy"]["winRate"], "100%" if won else "0%")
            self.assertEqual(rows["hazari"]["winRate"], "-")
            self.assertEqual(stats["balances"], [chips])
            self.assertEqual(len(stats["barHeights"]), 1)
            low, high = (int(end.replace(",", "")) for end in stats["scale"])
            self.assertLess(low, chips)
            self.assertGreater(high, chips)
            app.ok("press", command="closeStats")
            app.ok("wait", seconds=0.2)
            self.assertNotIn("stats", app.state())
        finally:
            app.close()

    def test_a_match_left_at_the_table_counts_as_left(self):
        app = self.start()
        try:
            for _ in range(2):
                choose_table(app, "ginrummy", 2, 0, 0)
                app.ok("key", key="Escape")
                app.ok("wait", seconds=0.8)
                self.assertEqual(app.state()["alert"]["title"], "Exit Table")
                app.press_and_load("Dashboard", command="exit")
                app.until_lobby()
            stats = open_stats(app)
            app.ok("screenshot", file=os.path.join(SHOTS, "statistics_left.png"))
        finally:
            app.close()
        rows = {row["mode"]: row for row in stats["rows"]}
        self.assertEqual({k: rows["ginrummy"][k] for k in ("games", "wins", "losses", "left")},
                         {"games": 2, "wins": 0, "losses": 0, "left": 2})
        self.assertEqual(rows["hazari"]["left"], 0)
        self.assertEqual(stats["balances"], [])  # no game ended: nothing for the chart

    def test_the_chart_spreads_its_bars_on_a_round_scale(self):
        app = self.start()
        app.close()
        balances = [50000, 48200, 53100, 51950]
        with sqlite3.connect(os.path.join(self.data_dir, "prefs.db")) as db:
            db.execute("insert or replace into prefs(key, value) values (?, ?)",
                       ("balanceHistory", json.dumps(balances)))
        app = self.start()
        try:
            stats = open_stats(app)
            app.ok("screenshot", file=os.path.join(SHOTS, "statistics_chart.png"))
        finally:
            app.close()
        self.assertEqual(stats["balances"], balances)
        self.assertEqual(stats["scale"], ["48,000", "54,000"])
        centres = [x for x, _ in stats["bars"]]
        widths = {width for _, width in stats["bars"]}
        # Four bars over the plot's width (744 inside its margins), one to each quarter.
        self.assertEqual([round(x) for x in centres], [-279, -93, 93, 279])
        self.assertEqual(len(widths), 1)
        heights = stats["barHeights"]
        self.assertEqual(sorted(range(4), key=heights.__getitem__), [1, 0, 3, 2])

if __name__ == "__main__":
    driver.main()
