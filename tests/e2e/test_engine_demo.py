"""The engine's demonstration scene played through the automation driver."""

import os
import struct
import tempfile
import unittest

import driver


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", header[16:24])


class DemoScene(unittest.TestCase):
    def setUp(self):
        self.app = driver.App(driver.BINARY, seed=1, extra_args=["--scene", "Demo"])

    def tearDown(self):
        self.app.close()

    def status(self):
        return self.app.ok("find", name="Status")["text"]

    def test_buttons_slider_and_input_change_the_status_line(self):
        self.app.ok("wait", seconds=0.2)
        self.app.ok("press", command="count")
        self.app.ok("press", command="count")
        self.assertIn("presses 2", self.status())
        locked = self.app.send("press", command="locked")
        self.assertFalse(locked["ok"])
        self.assertIn("presses 2", self.status())
        self.app.ok("set", name="Volume", value=42)  # clamps to the slider's range
        self.app.ok("type", name="NameInput", text="Mira")
        self.assertIn("volume 10 | name Mira", self.status())
        self.app.ok("press", command="reset")
        self.assertIn("presses 0", self.status())

    def test_tree_find_and_bad_commands(self):
        tree = self.app.ok("tree")["tree"]
        self.assertEqual(tree["scene"], "Demo")
        names = [c["name"] for c in tree["root"]["children"][0]["children"]]
        self.assertIn("CountButton", names)
        missing = self.app.ok("find", name="NoSuchNode")
        self.assertFalse(missing["exists"])
        for bad in ({"op": "fly"}, {"op": "press"}, {"op": "call", "fn": "No.Such"}):
            op = bad.pop("op")
            self.assertFalse(self.app.send(op, **bad)["ok"])
        self.app.proc.stdin.write("this is not json\n")
        self.app.proc.stdin.flush()
        self.assertFalse(driver.json.loads(self.app.proc.stdout.readline())["ok"])
        self.assertTrue(self.app.send("wait", seconds=0.1)["ok"])  # the driver goes on

    def test_card_tweens_and_screenshot_is_a_full_frame(self):
        first = self.app.ok("find", name="Card")["position"]
        self.app.ok("wait", seconds=0.6)
        later = self.app.ok("find", name="Card")["position"]
        self.assertNotEqual(first, later)
        shot = os.path.join(tempfile.mkdtemp(), "demo.png")
        self.app.ok("screenshot", file=shot)
        self.assertEqual(png_size(shot), (1280, 720))


if __name__ == "__main__":
    driver.main()
