"""The profile through the automation driver: renaming through the character filter, the
statistics of the stored counters, a picture from a test Pictures folder that survives a restart,
a broken file that changes nothing, and Escape closing the gallery, the chooser and the profile."""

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


def art(*parts):
    """A picture the build drew, next to the binary under test."""
    return os.path.join(os.path.dirname(driver.BINARY), "art", *parts)


class ProfileTest(unittest.TestCase):
    def setUp(self):
        self.data_dir = tempfile.mkdtemp(prefix="quillmoor-profile-")
        self.pictures = tempfile.mkdtemp(prefix="quillmoor-pictures-")
        self.app = None

    def tearDown(self):
        if self.app:
            self.app.close()
        shutil.rmtree(self.data_dir, ignore_errors=True)
        shutil.rmtree(self.pictures, ignore_errors=True)

    def start(self):
        self.app = App(driver.BINARY, seed=8, data_dir=self.data_dir,
                       extra_args=["--pictures-dir", self.pictures])
        self.app.until_lobby()
        return self.app

    def restart(self):
        self.app.close()
        return self.start()

    def open_profile(self):
        self.app.ok("press", command="profile")
        self.app.ok("wait", seconds=0.8)
        return self.app.state()["profile"]

    def write_picture(self, name, source):
        shutil.copyfile(source, os.path.join(self.pictures, name))

    def test_renaming_keeps_only_the_allowed_characters(self):
        app = self.start()
        profile = self.open_profile()
        app.ok("screenshot", file=os.path.join(SHOTS, "profile.png"))
        self.assertEqual((profile["nametxt"], profile["editBtn"]), ("Guest", "Edit"))
        self.assertFalse(profile["nameInput"]["shown"])
        app.ok("press", command="nameedit")
        profile = app.state()["profile"]
        self.assertEqual(profile["nameInput"], {"text": "Guest", "shown": True})
        self.assertEqual(profile["editBtn"], "Okay")
        answer = app.ok("type", name="nameInput", text="Zoë_01 ok!")
        self.assertEqual(answer["node"]["text"], "Zo01 ok")
        app.ok("press", command="nameedit")
        state = app.state()
        self.assertEqual(state["profile"]["nametxt"], "Zo01 ok")
        self.assertEqual(state["dashboard"]["userName"], "Zo01 ok")
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.7)
        self.assertNotIn("profile", app.state())
        self.restart()
        self.assertEqual(self.app.state()["dashboard"]["userName"], "Zo01 ok")
        self.assertEqual(self.app.state()["myProfile"]["UserName"], "Zo01 ok")

    def test_a_name_typed_on_the_keyboard_is_kept_however_the_edit_ends(self):
        app = self.start()
        endings = {"Enter": [("key", {"key": "Enter"})],
                   "the X": [("press", {"command": "close"})],
                   "Escape twice": [("key", {"key": "Escape"}), ("key", {"key": "Escape"})]}
        for number, (ending, steps) in enumerate(endings.items()):
            with self.subTest(ending=ending):
                name = f"Pip {number}"
                self.open_profile()
                app.ok("press", command="nameedit")
                app.ok("key", key="Ctrl+A")  # typing then replaces the whole name
                app.ok("text", text=name)
                for op, fields in steps:
                    app.ok(op, **fields)
                app.ok("wait", seconds=0.8)
                self.assertEqual(app.state()["dashboard"]["userName"], name)
                if "profile" in app.state():
                    self.assertEqual(app.state()["profile"]["editBtn"], "Edit")
                    app.ok("key", key="Escape")
                    app.ok("wait", seconds=0.8)
        self.restart()
        self.assertEqual(self.app.state()["myProfile"]["UserName"], "Pip 2")

    def test_select_all_copy_and_paste_in_a_text_field(self):
        app = self.start()
        self.open_profile()
        app.ok("press", command="nameedit")
        app.ok("key", key="Ctrl+A")
        app.ok("key", key="Ctrl+C")
        app.ok("text", text="Pip")
        self.assertEqual(app.state()["profile"]["nameInput"]["text"], "Pip")
        app.ok("key", key="Ctrl+V")
        self.assertEqual(app.state()["profile"]["nameInput"]["text"], "PipGuest")
        app.ok("key", key="Backspace")
        self.assertEqual(app.state()["profile"]["nameInput"]["text"], "PipGues")
        app.ok("key", key="Ctrl+A")
        app.ok("key", key="Backspace")  # the selection goes whole
        self.assertEqual(app.state()["profile"]["nameInput"]["text"], "")
        app.ok("key", key="Ctrl+V")
        app.ok("key", key="Enter")
        self.assertEqual(app.state()["profile"]["nametxt"], "Guest")

    def test_statistics_match_the_stored_counters(self):
        app = self.start()
        profile = self.open_profile()
        self.assertEqual((profile["GinplayedTxt"], profile["GinwinPerTxt"]), ("0", "0 %"))
        self.assertEqual((profile["hazariPlayed"], profile["hazariwinPerTxt"]), ("0", "0 %"))
        app.close()
        counters = {"straightPlay": 2, "ginPlay": 4, "oklahamaPlay": 1, "ginWin": 2, "oklahamaWin": 1,
                    "hazariPlay": 3, "hazariWin": 1}
        with sqlite3.connect(os.path.join(self.data_dir, "prefs.db")) as db:
            for key, value in counters.items():
                db.execute("insert or replace into prefs(key, value) values (?, ?)", (key, value))
        self.start()
        profile = self.open_profile()
        stored = self.app.state()["myProfile"]
        self.assertEqual(profile["GinplayedTxt"], str(stored["totalPlay"]))
        self.assertEqual(profile["GinplayedTxt"], "7")
        self.assertEqual(profile["GinwinTxt"], "3")
        self.assertEqual(profile["GinwinPerTxt"], "42 %")
        self.assertEqual(profile["hazariPlayed"], "3")
        self.assertEqual(profile["hazariWinTxt"], "1")
        self.assertEqual(profile["hazariwinPerTxt"], "33 %")

    def test_a_picture_from_the_pictures_folder_becomes_the_profile_picture(self):
        self.write_picture("lobby.jpg", art("UI", "lobby_bg.jpg"))
        self.write_picture("robot.png", art("Avatar", "U_4.png"))
        with open(os.path.join(self.pictures, "broken.jpg"), "wb") as f:
            f.write(b"\xff\xd8\xff\xe0 not a whole picture")
        os.utime(os.path.join(self.pictures, "lobby.jpg"), (1_000_000_000, 1_000_000_000))
        app = self.start()
        before = self.open_profile()["profilePicSize"]
        stored_path = os.path.join(self.data_dir, "profilepic.png")
        with open(stored_path, "rb") as f:
            stored_before = f.read()
        app.ok("press", command="editProfile")
        app.ok("wait", seconds=1)
        app.ok("screenshot", file=os.path.join(SHOTS, "profile_chooser.png"))
        self.assertTrue(app.state()["profile"]["chooserShown"])
        self.assertFalse(app.ok("find", command="camera")["interactable"])
        app.ok("press", command="gallery")
        app.ok("wait", seconds=0.5)
        gallery = app.state()["gallery"]
        self.assertEqual(gallery["pictures"][-1], "lobby.jpg")  # the oldest last
        self.assertEqual(sorted(gallery["pictures"]), ["broken.jpg", "lobby.jpg", "robot.png"])
        self.assertEqual(gallery["loaded"], 3)
        app.ok("screenshot", file=os.path.join(SHOTS, "profile_gallery.png"))

        # A broken file is refused and changes nothing.
        app.ok("press", name="broken.jpg")
        app.ok("wait", seconds=0.5)
        state = app.state()
        self.assertEqual(state["toasts"][-1], "That file cannot be used as a profile picture.")
        self.assertEqual(state["profile"]["profilePicSize"], before)
        with open(stored_path, "rb") as f:
            self.assertEqual(f.read(), stored_before)

        app.ok("press", command="gallery")
        app.ok("wait", seconds=0.5)
        app.ok("press", name="lobby.jpg")
        app.ok("wait", seconds=0.8)
        state = app.state()
        self.assertEqual(state["profile"]["profilePicSize"], [256, 144])
        self.assertFalse(state["profile"]["chooserShown"])
        self.assertIn("I: Image path=> " + os.path.join(self.pictures, "lobby.jpg"), state["log"])
        app.ok("screenshot", file=os.path.join(SHOTS, "profile_new_picture.png"))
        self.restart()
        self.assertEqual(self.open_profile()["profilePicSize"], [256, 144])

    def test_escape_closes_the_gallery_then_the_chooser_then_the_profile(self):
        app = self.start()
        self.open_profile()
        app.ok("press", command="editProfile")
        app.ok("wait", seconds=1)
        app.ok("press", command="gallery")
        app.ok("wait", seconds=0.3)
        self.assertTrue(app.state()["gallery"]["Message"].startswith("There are no PNG or JPEG"))
        self.assertEqual(app.ok("key", key="Escape")["took"], "GalleryPickerUI")
        app.ok("wait", seconds=0.4)
        self.assertNotIn("gallery", app.state())
        self.assertEqual(app.ok("key", key="Escape")["took"], "ProfileUI")
        app.ok("wait", seconds=0.6)
        self.assertFalse(app.state()["profile"]["chooserShown"])
        app.ok("key", key="Escape")
        app.ok("wait", seconds=0.7)
        self.assertNotIn("profile", app.state())


if __name__ == "__main__":
    driver.main()
