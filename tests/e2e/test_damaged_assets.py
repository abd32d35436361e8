"""A copied build with one shipped file damaged: each start ends with one line naming the file
and what is wrong and a non-zero status (or, for a picture, draws without it and names it), never
with a crash, an abort or a silent stall."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from test_gin_match import choose_table, play_match  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def drop_state_object(text):
    return json.dumps([top for top in json.loads(text) if top.get("name") != "GS"])


DAMAGE = [
    # (file under the copy, new content or a function of the old one, words of the line)
    ("assets/roster.json", "{", "roster.json: not a JSON array"),
    ("assets/roster.json", '[1, {"id": 2}]', "roster.json: holds 0 usable robots"),
    ("assets/scenes/Splash.json", drop_state_object, "Splash.json: the scene has no GS object"),
    ("assets/scenes/Splash.json", "[]", "Splash.json: the scene holds no objects"),
    ("assets/scenes/Dashboard.json", '{"name":', "Dashboard.json: not valid JSON"),
    ("assets/scenes/Dashboard.json", "[]", "Dashboard.json: the scene holds no objects"),
    ("assets/templates/Preloader.json", "[1, 2", "Preloader.json: not valid JSON"),
]


def numbered_child(text):
    """The top node's first child named by a number: a value of the wrong type."""
    tree = json.loads(text)
    tree["children"][0]["name"] = 5
    return json.dumps(tree)


def renamed_node(old, new):
    return lambda text: text.replace(f'"{old}"', f'"{new}"')


def open_gin_table(app):
    app.until_lobby()
    choose_table(app, "ginrummy", 2, 0, 0)


def play_gin_round(app):
    open_gin_table(app)
    play_match(app)


def press_in_lobby(command):
    def press(app):
        app.until_lobby()
        app.ok("press", command=command)
        app.ok("wait", seconds=2)
    return press


# A file that is missing or damaged once the app is running: a scene loaded later, a node a
# table binds, a template a table or a button makes. (file, new content or a function of the old
# one or None to delete it, how play reaches it, words of the line)
DAMAGED_LATER = [
    ("assets/scenes/GinPlaying.json", None, open_gin_table, "GinPlaying.json: cannot be read"),
    ("assets/scenes/GinPlaying.json", renamed_node("potRef", "potRef2"), open_gin_table,
     "GinPlaying.json: the scene has no node potRef"),
    ("assets/templates/CoinCollectCell.json", "{", open_gin_table,
     "CoinCollectCell.json: not valid JSON"),
    ("assets/templates/Gin_RoundUI.json", "[1, 2", play_gin_round,
     "Gin_RoundUI.json: not valid JSON"),
    ("assets/templates/Alert_UI.json", numbered_child, press_in_lobby("leaderboard"),
     "Alert_UI.json: node 'Alert_UI': [json.exception.type_error.302] type must be string"),
    ("assets/templates/FreeRouleteUI.json", numbered_child, press_in_lobby("getchips"),
     "FreeRouleteUI.json: node 'FreeRouleteUI': [json.exception.type_error.302] type must be "
     "string"),
    ("assets/scenes/Dashboard.json", None, lambda app: app.until_lobby(),
     "Dashboard.json: cannot be read"),
]


class DamagedAssetsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="quillmoor-copy-")
        build = os.path.dirname(driver.BINARY)
        shutil.copy(driver.BINARY, cls.root)
        shutil.copytree(ASSETS, os.path.join(cls.root, "assets"))
        shutil.copytree(os.path.join(build, "art"), os.path.join(cls.root, "art"))
        cls.binary = os.path.join(cls.root, os.path.basename(driver.BINARY))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def start(self):
        data_dir = tempfile.mkdtemp(prefix="quillmoor-data-")
        try:
            run = subprocess.run([self.binary, "--headless", "--frames", "240", "--seed", "1",
                                  "--data-dir", data_dir], capture_output=True, text=True,
                                 timeout=60)
        finally:
            shutil.rmtree(data_dir, ignore_errors=True)
        for marker in driver.SANITIZER_MARKERS:
            self.assertNotIn(marker, run.stderr)
        return run

    def damaged(self, name, content):
        path = os.path.join(self.root, name)
        with open(path) as f:
            original = f.read()
        if content is None:
            os.remove(path)
        else:
            with open(path, "w") as f:
                f.write(content(original) if callable(content) else content)
        self.addCleanup(lambda: open(path, "w").write(original))

    def test_a_damaged_file_ends_the_start_with_its_name_and_fault(self):
        for name, content, words in DAMAGE:
            with self.subTest(file=name, words=words):
                self.damaged(name, content)
                run = self.start()
                self.assertEqual(run.returncode, 3, run.stderr[-2000:])
                self.assertIn(words, run.stderr)
                self.doCleanups()

    def test_a_file_damaged_for_later_ends_the_app_with_its_name_and_a_save(self):
        for name, content, reach, words in DAMAGED_LATER:
            with self.subTest(file=name, words=words):
                self.damaged(name, content)
                app = driver.App(self.binary, seed=1)
                try:
                    reach(app)
                    self.fail("the app went on")
                except (RuntimeError, BrokenPipeError):
                    pass  # it ended, as it should
                finally:
                    stderr = app.close()
                    self.doCleanups()
                self.assertEqual(app.proc.returncode, 3, stderr[-2000:])
                closing = [line for line in stderr.splitlines() if "must close" in line]
                self.assertEqual(len(closing), 1, stderr[-2000:])
                self.assertIn(words, closing[0])
                self.assertIn("the game is saved", closing[0])

    def test_a_broken_picture_is_named_and_the_start_goes_on(self):
        path = os.path.join(self.root, "art", "UI", "icon.png")
        with open(path, "rb") as f:
            original = f.read()
        with open(path, "wb") as f:
            f.write(b"not a picture at all")
        try:
            run = self.start()
        finally:
            with open(path, "wb") as f:
                f.write(original)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        self.assertIn("icon.png: not a usable picture", run.stderr)


if __name__ == "__main__":
    driver.main()
