"""`until` on a dotted path answers what the whole `state` shows at that path, at moments of a
Gin match, a Hazari game and the lobby (their sections answer single fields without being built
whole)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

NEVER = {"no such value": True}


def paths_in(value, prefix, depth=2):
    """The path itself and, `depth` levels down, every field and list item below it."""
    yield prefix
    if depth == 0:
        return
    if isinstance(value, dict):
        for key, inner in value.items():
            yield from paths_in(inner, f"{prefix}.{key}", depth - 1)
    elif isinstance(value, list):
        for index, inner in enumerate(value[:3]):
            yield from paths_in(inner, f"{prefix}.{index}", depth - 1)


class StatePaths(unittest.TestCase):
    def setUp(self):
        self.app = App(driver.BINARY, seed=6)

    def tearDown(self):
        self.app.close()

    def expect_paths_read_as_in_the_whole_state(self, section, moment):
        whole = self.app.state()
        self.assertIn(section, whole, moment)
        paths = list(paths_in(whole[section], section))
        paths += [f"{section}.nosuchfield", f"{section}.nosuchfield.deeper"]
        for path in paths:
            expected = whole
            for part in path.split("."):
                if isinstance(expected, dict):
                    expected = expected.get(part)
                elif isinstance(expected, list) and part.isdigit() and int(part) < len(expected):
                    expected = expected[int(part)]
                else:
                    expected = None
            # No frame runs with timeout 0: both answers are of the same moment.
            held = self.app.send("until", state=path, equals=expected, timeout=0)
            self.assertTrue(held["ok"], f"{moment}: {path} is not {expected!r}: {held}")
            missed = self.app.send("until", state=path, equals=NEVER, timeout=0)
            self.assertEqual(missed.get("value"), expected, f"{moment}: {path}")

    def test_fields_of_the_lobby_and_the_table_read_as_in_the_whole_state(self):
        app = self.app
        app.ok("until", state="dashboard.userChip", timeout=20)
        self.expect_paths_read_as_in_the_whole_state("dashboard", "lobby")
        app.ok("wait", seconds=0.5)
        app.call("GS.LoadPlayScene", "oklahoma", 3, 5000, 50)
        app.ok("until", state="table.isDistributing", equals=True, timeout=20)
        self.expect_paths_read_as_in_the_whole_state("table", "dealing")
        app.ok("until", state="table.COUNT", equals=1, timeout=20)
        self.expect_paths_read_as_in_the_whole_state("table", "first turn")
        app.ok("until", state="table.userTurn", equals=True, timeout=40)
        app.ok("until", state="table.inputEnabled", equals=True, timeout=5)
        buttons = app.state()["table"]["buttons"]
        app.ok("press", command="pass" if buttons["pass"] else "deck")
        for moment in range(1, 5):
            app.ok("wait", seconds=1.1)
            self.expect_paths_read_as_in_the_whole_state("table", f"{1.1 * moment:.1f} s after")

    def test_fields_of_the_hazari_table_read_as_in_the_whole_state(self):
        app = self.app
        app.ok("until", state="dashboard.userChip", timeout=20)
        app.ok("press", command="hazari")
        app.ok("wait", seconds=0.5)
        app.press_and_load("HazariPlaying", command="play")
        app.ok("until", state="hazari.isArrangingCards", equals=True, timeout=60)
        self.expect_paths_read_as_in_the_whole_state("hazari", "arranging")
        app.ok("press", command="ready")
        for moment in range(1, 4):
            app.ok("wait", seconds=2)
            self.expect_paths_read_as_in_the_whole_state("hazari", f"{2 * moment} s after ready")


if __name__ == "__main__":
    driver.main()
