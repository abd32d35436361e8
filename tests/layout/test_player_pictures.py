"""Every slot of a shipped scene or template that shows a player's picture (the ones drawn with
the default profile picture until a player's own is set) keeps the picture's proportions (fitted
or covering its slot): players pick photos of any shape, and a 2:1 photo squeezed into a square
seat looks broken."""

import glob
import json
import os
import sys
import unittest

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
PLACEHOLDER = "UI/default_profile"


def stretched_slots(node, where):
    """Paths of Images under node that show the placeholder without keeping proportions."""
    found = []
    for component in node.get("components", []):
        if (component.get("type") == "Image" and component.get("picture") == PLACEHOLDER
                and not component.get("preserveAspect", False)
                and not component.get("cover", False)):
            found.append(where)
    for child in node.get("children", []):
        found += stretched_slots(child, f"{where}/{child.get('name')}")
    return found


def shipped_roots():
    for path in sorted(glob.glob(os.path.join(ASSETS, "scenes", "*.json")) +
                       glob.glob(os.path.join(ASSETS, "templates", "*.json"))):
        with open(path) as f:
            data = json.load(f)
        roots = data.get("roots", [data]) if isinstance(data, dict) else data
        yield os.path.relpath(path, ASSETS), roots


class PlayerPictures(unittest.TestCase):
    def test_the_check_sees_a_stretched_slot(self):
        seat = {"name": "Seat", "children": [
            {"name": "ProfilePic", "components": [{"type": "Image", "picture": PLACEHOLDER}]},
            {"name": "Kept", "components": [{"type": "Image", "picture": PLACEHOLDER,
                                              "preserveAspect": True}]}]}
        self.assertEqual(stretched_slots(seat, "Seat"), ["Seat/ProfilePic"])

    def test_every_shipped_player_picture_keeps_its_proportions(self):
        found, slots = [], 0
        for name, roots in shipped_roots():
            for root in roots:
                found += stretched_slots(root, f"{name}:{root.get('name')}")
                slots += json.dumps(root).count(f'"{PLACEHOLDER}"')
        self.assertGreater(slots, 10, "no player picture slot found: the scene format changed?")
        self.assertEqual(found, [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:])
