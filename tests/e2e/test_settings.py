"""The settings popup through the automation driver: the switches survive a restart, the rules
page notice, Play Games connect and disconnect, and the Escape key closing popups in the lobby and
at a Gin table."""

import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

SHOTS = os.environ.get("QM_SHOTS", tempfile.gettempdir())


def start(data_dir, seed=4, extra_args=()):
    return App(driver.BINARY, seed=seed, data_dir=data_dir, extra_args=extra_args).until_lobby()


def open_settings(app):
    app.ok("press", command="setting")
    app.ok("wait", seconds=0.7)
    return app.state()["settings"]


class SettingsTest(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-settings-")
        self.app = start(self.data_dir)

    def tearDown(self):
        self.app.close()
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def restart(self):
        self.app.close()
        self.app = start(self.data_dir)

    def test_switches_survive_a_restart(self):
        settings = open_settings(self.app)
        self.app.ok("screenshot", file=os.path.join(SHOTS, "settings.png"))
        self.assertEqual((settings["SoundOnOff"], settings["VibrateOnOff"]), (True, True))
        self.assertEqual(settings["versionNumber"], "Ver : 1.0")
        self.assertEqual(settings["gPlusText"], "CONNECT")
        self.app.ok("press", command="sound")
        self.app.ok("press", command="vibrate")
        self.assertFalse(self.app.state()["GS"]["isSoundOn"])
        # The switches are stored at once: even a run killed without quitting keeps them.
        self.app.kill()
        self.app = start(self.data_dir)
        self.assertFalse(self.app.state()["GS"]["isSoundOn"])
        settings = open_settings(self.app)
        self.assertEqual((settings["SoundOnOff"], settings["VibrateOnOff"]), (False, False))
        self.app.ok("press", command="vibrate")
        self.assertIn("I: Vibrate", self.app.state()["log"])

    def test_rules_open_the_in_app_how_to_play_of_the_game_at_hand(self):
        app = self.app
        open_settings(app)
        app.ok("press", command="help")
        app.ok("wait", seconds=0.5)
        self.assertEqual(app.state()["howToPlay"]["page"], "ginrummy")
        self.assertNotIn("OpenURL", " ".join(app.state()["log"]))
        app.ok("key", key="Escape")
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.8)
        app.ok("press", command="hazari")
        app.ok("wait", seconds=0.5)
        app.press_and_load("HazariPlaying", command="play")
        open_settings(app)
        app.ok("press", command="help")
        app.ok("wait", seconds=0.5)
        self.assertEqual(app.state()["howToPlay"]["page"], "hazari")

    def test_play_games_button_disconnects_a_connected_user(self):
        self.app.close()
        with sqlite3.connect(os.path.join(self.data_dir, "prefs.db")) as db:
            db.execute("insert or replace into prefs(key, value) values ('playgames', 1)")
        self.app = start(self.data_dir)
        self.assertEqual(open_settings(self.app)["gPlusText"], "CONNECTED")
        self.app.ok("press", command="gplus")
        self.app.ok("wait", seconds=1.1)
        self.assertEqual(self.app.state()["settings"]["gPlusText"], "CONNECT")
        self.app.close()
        with sqlite3.connect(os.path.join(self.data_dir, "prefs.db")) as db:
            stored = db.execute("select value from prefs where key = 'playgames'").fetchone()
        self.assertEqual(stored, (0,))
        self.app = start(self.data_dir)

    def test_escape_closes_the_lobby_popups_one_at_a_time(self):
        app = self.app
        open_settings(app)
        self.assertEqual(app.ok("key", key="Escape")["took"], "SettingUI")
        app.ok("wait", seconds=0.7)
        self.assertNotIn("settings", app.state())
        app.ok("press", command="leaderboard")
        app.ok("wait", seconds=0.8)
        self.assertEqual(app.ok("key", key="Escape")["took"], "Alert_UI")
        app.ok("wait", seconds=0.5)
        self.assertNotIn("alert", app.state())
        app.ok("press", command="ginrummy")
        app.ok("wait", seconds=0.5)
        self.assertIn("popup", app.state())
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.5)
        self.assertNotIn("popup", app.state())
        # Nothing is open: the lobby has no back action.
        self.assertIsNone(app.ok("key", key="Escape")["took"])
        self.assertFalse(app.send("key", key="F5")["ok"])

    def test_escape_at_the_gin_table_asks_to_leave_and_closes_the_settings_first(self):
        app = self.app
        app.ok("press", command="ginrummy")
        app.ok("wait", seconds=0.5)
        app.ok("press", command="play")
        app.ok("until", state="table.COUNT", equals=1, timeout=30)
        app.ok("press", command="setting")
        app.ok("wait", seconds=0.7)
        self.assertIn("settings", app.state())
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.7)
        state = app.state()
        self.assertNotIn("settings", state)
        self.assertNotIn("alert", state)
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.8)
        self.assertEqual(app.state()["alert"]["title"], "Exit Table")
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.5)
        self.assertNotIn("alert", app.state())
        self.assertEqual(app.state()["table"]["COUNT"], 1)

    def test_escape_at_the_hazari_table_asks_to_leave_and_closes_the_settings_first(self):
        app = self.app
        app.ok("press", command="hazari")
        app.ok("wait", seconds=0.5)
        app.press_and_load("HazariPlaying", command="play")
        app.ok("wait", seconds=1)
        app.ok("press", command="setting")
        app.ok("wait", seconds=0.7)
        self.assertIn("settings", app.state())
        app.ok("screenshot", file=os.path.join(SHOTS, "settings_at_hazari.png"))
        self.assertEqual(app.ok("key", key="Escape")["took"], "SettingUI")
        app.ok("wait", seconds=0.7)
        self.assertNotIn("settings", app.state())
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.8)
        self.assertEqual(app.state()["alert"]["buttons"], [0, 2])
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.5)
        self.assertNotIn("alert", app.state())
        self.assertEqual(app.state()["scene"], "HazariPlaying")


if __name__ == "__main__":
    driver.main()
