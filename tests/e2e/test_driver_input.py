"""Bad lines and bad arguments through the automation driver: each line gets exactly one answer,
a clear error that quotes only a little of the input, and the app goes on unchanged."""

import os
import resource
import signal
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import App  # noqa: E402

BAD_LINES = [
    # (line, words the error must hold)
    ("   ", "JSON"),
    ("\r", "JSON"),
    ("[]", "JSON"),
    ('{"op": 5}', "op"),
    ('{"op":"' + "x" * 100000 + '"}', "unknown op"),
    ('{"op":"wait","seconds":1e300}', "seconds"),
    ('{"op":"wait","seconds":-1}', "seconds"),
    ('{"op":"wait","seconds":"soon"}', "seconds"),
    ('{"op":"until","state":"GS.session","equals":9,"timeout":1e300}', "timeout"),
    ('{"op":"until","state":5}', "state"),
    ('{"op":"press","name":5}', "name"),
    ('{"op":"drag","name":"userChip","to":[0,0],"steps":1000000000}', "steps"),
    ('{"op":"drag","name":"userChip","to":[0]}', "[x, y]"),
    ('{"op":"drag","name":"userChip","to":"there"}', "to"),
    ('{"op":"drag","name":"userChip","to":[0,0],"at":"edge"}', '"at"'),
    ('{"op":"drag","name":"userChip","to":[0,0],"at":[3]}', '"at"'),
    ('{"op":"drag","name":"userChip","to":[0,0],"at":["a",0]}', '"at"'),
    ('{"op":"drag","name":"userChip","to":[0,0],"at":[0,1e300]}', '"at"'),
    ('{"op":"call","fn":"GS.FormatNumber","args":5}', "args"),
    ('{"op":"call","fn":"PlayerDetail.getWinPercentage","args":[9223372036854775807,1]}', "wins"),
    ('{"op":"call","fn":"GS.FormatNumber","args":[18446744073709551615]}', "n"),
    ('{"op":"call","fn":"GS.AddCurve","args":[[[0,0],[1,1],[2,2],[3,3]],10000000]}',
     "segmentsCount"),
    ('{"op":"call","fn":"GS.AddCurve","args":[[5,[1,1]],4]}', "points"),
    ('{"op":"call","fn":"GS.HexToColor","args":[7]}', "hex"),
    ('{"op":"call","fn":"GS.LoadPlayScene","args":["ginrummy",2,-500]}', "boot_amount"),
    ('{"op":"call","fn":"GS.LoadPlayScene","args":["ginrummy",2,1000,-1e9]}', "betPoint"),
    ('{"op":"screenshot","file":"/no/such/folder/shot.png"}', "shot.png"),
    ('{"op":"state","sections":"roster"}', "sections"),
    ('{"op":"state","sections":[5]}', "sections"),
    ('{"op":"state","sections":["roster","nosuch"]}', "nosuch"),
]


class DriverInputTest(unittest.TestCase):
    def test_every_bad_line_gets_one_clear_error_and_changes_nothing(self):
        with App(driver.BINARY, seed=3) as app:
            app.ok("until", state="dashboard.userChip", timeout=20)
            before = app.state()
            for line, words in BAD_LINES:
                with self.subTest(line=line[:60]):
                    answer = app.send_line(line)
                    self.assertFalse(answer["ok"], answer)
                    self.assertIn(words, answer["error"])
                    self.assertLess(len(answer["error"]), 300)
            # Nothing above advanced the clock far, opened a table or moved a chip.
            after = app.state()
            self.assertEqual(after["myProfile"]["userChip"], before["myProfile"]["userChip"])
            self.assertEqual(after["scene"], before["scene"])
            self.assertLess(app.ok("wait", seconds=0)["time"], 60)

    def test_state_answers_only_the_sections_asked_for_as_the_whole_state_has_them(self):
        with App(driver.BINARY, seed=3) as app:
            app.ok("until", state="dashboard.userChip", timeout=20)
            whole = app.state()
            part = app.ok("state", sections=["roster", "myProfile", "table"])["state"]
            # No table is open, so that section is left out as in the whole state.
            self.assertNotIn("table", whole)
            self.assertEqual(sorted(part), ["myProfile", "roster"])
            self.assertEqual(part["roster"], whole["roster"])
            self.assertEqual(part["myProfile"], whole["myProfile"])
            self.assertTrue(part["roster"]["RoboPlayerDetails"])
            self.assertEqual(app.ok("state", sections=[])["state"], {})

    def test_a_name_that_is_not_text_in_the_store_is_answered(self):
        data_dir = tempfile.mkdtemp(prefix="quillmoor-e2e-")
        with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)")
            db.execute("INSERT INTO prefs VALUES('UserName', CAST(X'41FF42C3' AS TEXT))")
            db.execute("INSERT INTO prefs VALUES('userChip', '777')")
        with App(driver.BINARY, seed=3, data_dir=data_dir) as app:
            app.ok("until", state="dashboard.userChip", timeout=20)
            state = app.state()
            self.assertEqual(state["myProfile"]["UserName"], "A\ufffdB\ufffd")
            self.assertEqual(state["myProfile"]["userChip"], 777)

    def test_a_screenshot_to_a_full_disk_is_refused(self):
        def full_disk():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (64 * 1024, 64 * 1024))

        app = App(driver.BINARY, seed=3, preexec_fn=full_disk)
        shot = os.path.join(app.data_dir, "shot.png")
        try:
            app.ok("until", state="dashboard.userChip", timeout=20)
            answer = app.send("screenshot", file=shot)
            self.assertFalse(answer["ok"], answer)
            self.assertIn("disk", answer["error"])
            self.assertFalse(os.path.exists(shot))
        finally:
            app.close()


if __name__ == "__main__":
    driver.main()
