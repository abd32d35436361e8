"""The How to play screen through the automation driver: opened on the chosen game from the
table selection's "?" and from the Gin table's, its tabs and the Left and Right keys turn the
pages, and the back key or the close button shut it without touching what lies under it."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from test_gin_match import choose_table  # noqa: E402
from test_gin_pace_and_keys import start  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())
PAGES = ["straight", "ginrummy", "oklahoma", "hazari"]


class HowToPlayTest(unittest.TestCase):
    def test_from_the_table_selection_with_tabs_and_keys(self):
        with start(11) as app:
            app.ok("press", command="ginrummy")
            app.ok("wait", seconds=0.5)
            app.ok("press", command="oklahoma")
            app.ok("press", command="howToPlay")
            rules = app.state()["howToPlay"]
            self.assertEqual((rules["page"], rules["title"]), ("oklahoma", "Oklahoma Gin"))
            self.assertIn("A spade as first open card doubles the round", rules["text"])
            app.ok("screenshot", file=os.path.join(SHOTS, "how_to_play_oklahoma.png"))
            app.ok("press", command="hazari")
            rules = app.state()["howToPlay"]
            self.assertIn("Troy (three of a kind)", rules["text"])
            self.assertIn("passes 999", rules["text"])
            self.assertEqual([e["caption"] for e in rules["examples"]],
                             ["Troy", "Color run", "Pair"])
            texts = {}
            for page in PAGES:  # Right wraps from the last page to the first
                self.assertEqual(app.ok("key", key="Right")["took"], "HowToPlayUI")
                texts[app.state()["howToPlay"]["page"]] = app.state()["howToPlay"]["text"]
            self.assertEqual(sorted(texts), sorted(PAGES))
            self.assertEqual(len(set(texts.values())), 4)
            self.assertIn("Only gin ends a round", texts["straight"])
            self.assertIn("knock at 10", texts["ginrummy"])
            app.ok("key", key="Left")
            self.assertEqual(app.state()["howToPlay"]["page"], "oklahoma")
            # The back key closes the rules first, the table selection stays with its choice.
            self.assertEqual(app.ok("key", key="Escape")["took"], "HowToPlayUI")
            app.ok("wait", seconds=0.1)
            state = app.state()
            self.assertNotIn("howToPlay", state)
            self.assertEqual(state["popup"]["_gameMode"], "oklahoma")

    def test_from_the_lobby(self):
        with start(11) as app:
            app.ok("press", command="howToPlay")
            self.assertEqual(app.state()["howToPlay"]["page"], "ginrummy")
            app.ok("screenshot", file=os.path.join(SHOTS, "how_to_play_lobby.png"))
            self.assertEqual(app.ok("key", key="Escape")["took"], "HowToPlayUI")
            app.ok("wait", seconds=0.1)
            self.assertNotIn("howToPlay", app.state())
            self.assertIsNone(app.ok("key", key="Escape")["took"])  # the lobby has no back

    def test_from_the_gin_table_the_rules_cover_the_table(self):
        with start(11) as app:
            choose_table(app, "straight", 2, 2, 0)
            app.ok("press", command="howToPlay")
            self.assertEqual(app.state()["howToPlay"]["page"], "straight")
            # Play keys do nothing under the rules: Space turns no card.
            stock = app.state()["table"]["stock"]
            app.ok("key", key="Space")
            self.assertEqual(app.state()["table"]["stock"], stock)
            app.ok("press", command="close")
            app.ok("wait", seconds=0.1)
            self.assertNotIn("howToPlay", app.state())
            self.assertEqual(app.state()["scene"], "GinPlaying")


class HazariTableTest(unittest.TestCase):
    def test_the_rules_and_the_close_question_at_the_hazari_table(self):
        with start(11) as app:
            app.press_and_load("HazariPlaying", command="playNow")
            app.ok("until", state="hazari", timeout=20)
            app.ok("press", command="howToPlay")
            self.assertEqual(app.state()["howToPlay"]["page"], "hazari")
            app.ok("key", key="Escape")
            app.ok("wait", seconds=0.1)
            self.assertNotIn("howToPlay", app.state())
            self.assertEqual(app.state()["scene"], "HazariPlaying")
            self.assertEqual(app.ok("close")["took"], "Hazari_PlayUI")
            app.ok("wait", seconds=0.8)
            self.assertEqual(app.state()["alert"]["message"], "Leave the table? The boot is lost.")
            app.ok("press", command="exit")
            self.assertEqual(app.proc.wait(timeout=20), 0)


if __name__ == "__main__":
    driver.main()
