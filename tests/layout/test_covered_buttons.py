"""No button of a shipped scene or template is partly drawn over by a later sibling that is not a
button itself (a panel, a label): the player would see it cut, or miss it. Buttons over buttons
are alternates shown one at a time (alert slots, continue/close), and a layout places its own
children, so neither counts; nor do full-screen pieces (backdrops)."""

import glob
import json
import os
import sys
import unittest

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SCREEN_WIDTH = 1280
LAYOUTS = {"HorizontalLayout", "VerticalLayout"}


def kinds(node):
    return {c.get("type") for c in node.get("components", [])}


def box(node):
    """The node's rectangle in its parent, or None without a size."""
    size = node.get("size")
    if not isinstance(size, list):
        return None
    x, y = node.get("pos") or node.get("position") or [0, 0]
    scale = node.get("scale", 1)
    sx, sy = scale if isinstance(scale, list) else (scale, scale)
    w, h = size[0] * sx, size[1] * sy
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 1 and min(a[3], b[3]) - max(a[1], b[1]) > 1


def covered_buttons(node, where):
    """(button path, what covers it) for every such pair under node."""
    found = []
    children = node.get("children", [])
    if not kinds(node) & LAYOUTS:
        for i, below in enumerate(children):
            if "Button" not in kinds(below) or not box(below):
                continue
            for above in children[i + 1:]:
                b = box(above)
                if (b and kinds(above) and "Button" not in kinds(above)
                        and b[2] - b[0] < SCREEN_WIDTH and overlap(box(below), b)):
                    found.append((f"{where}/{below.get('name')}", above.get("name")))
    for child in children:
        found += covered_buttons(child, f"{where}/{child.get('name')}")
    return found


class CoveredButtons(unittest.TestCase):
    def test_the_check_sees_a_panel_drawn_over_a_button(self):
        button = {"name": "help", "pos": [452, 0], "size": [64, 64],
                  "components": [{"type": "Image"}, {"type": "Button"}]}
        panel = {"name": "pot", "pos": [360, 0], "size": [190, 46], "active": False,
                 "components": [{"type": "Image"}]}
        self.assertEqual(covered_buttons({"children": [button, panel]}, ""), [("/help", "pot")])
        self.assertEqual(covered_buttons({"children": [panel, button]}, ""), [])
        row = {"components": [{"type": "HorizontalLayout"}], "children": [button, panel]}
        self.assertEqual(covered_buttons(row, ""), [])

    def test_no_shipped_button_is_drawn_under_a_panel_or_label(self):
        files = glob.glob(os.path.join(ASSETS, "scenes", "*.json")) + \
            glob.glob(os.path.join(ASSETS, "templates", "*.json"))
        self.assertTrue(files)
        for path in files:
            with open(path) as text:
                tree = json.load(text)
            root = tree if isinstance(tree, dict) else {"children": tree}
            with self.subTest(file=os.path.basename(path)):
                self.assertEqual(covered_buttons(root, ""), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
