"""The profile's statistics through the automation driver: after a whole Gin match the game's
row counts it, and the chart holds the chips the match left, kept across a restart."""

import os
import shutil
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
            app.ok("press", command="closeStats")
            app.ok("wait", seconds=0.2)
            self.assertNotIn("stats", app.state())
        finally:
            app.close()


if __name__ == "__main__":
    driver.main()
