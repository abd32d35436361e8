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
