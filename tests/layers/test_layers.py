"""The layers of src/, checked from the includes: each layer includes only itself and the layers
below it, and a rules/ folder includes nothing of the engine or the platform.

Usage: test_layers.py [SRC_DIR]  (default: the repository's src/)
"""

import pathlib
import re
import sys
import tempfile
import unittest

# Lowest first; layers of one rank are peers and may not include each other.
RANKS = {
    "engine": 0,
    "platform": 1,
    "core": 2,
    "services": 3,
    "shared": 4,
    "gin": 5,
    "hazari": 5,
    "lobby": 6,
    "app": 7,
}
RULES_MAY_NOT_USE = ("engine", "platform")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"


def violations(src):
    """Every include of the tree that breaks a layer rule, as 'path:line: reason' lines."""
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src)
        layer = relative.parts[0]
        if layer not in RANKS:
            found.append(f"{relative}: folder '{layer}' is in no layer")
            continue
        in_rules = "rules" in relative.parts[1:-1]
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) not in RANKS:
                continue
            target = match.group(1)
            where = f"{relative}:{number}: {line.strip()}"
            if in_rules and target in RULES_MAY_NOT_USE:
                found.append(f"{where}: rules/ may not use the {target}")
            elif target != layer and RANKS[target] >= RANKS[layer]:
                side = "sideways" if RANKS[target] == RANKS[layer] else "upward"
                found.append(f"{where}: {layer} may not include {target} ({side})")
    return found


class FixtureTree:
    """A throwaway src/ tree: {relative path: text}."""

    def __init__(self, files):
        self._dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self._dir.name)
        for name, text in files.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def __enter__(self):
        return self.root

    def __exit__(self, *exc):
        self._dir.cleanup()


class LayerRules(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        problems = violations(SRC)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_each_kind_of_wrong_include_is_caught_and_downward_ones_pass(self):
        files = {
            "engine/scene/Node.h": '#include "engine/math/Geometry.h"\n',
            "core/cards/Deck.h": '#include "engine/core/Random.h"\n#include "lobby/x.h"\n',
            "gin/table/Table.cpp": '#include "shared/Alert_UI.h"\n  #include "hazari/rules/H.h"\n',
            "gin/rules/Move.cpp": '#include "core/cards/Card.h"\n#include "engine/core/Random.h"\n',
            "hazari/rules/Calls.cpp": '#include "platform/Log.h"\n#include <nlohmann/json.hpp>\n',
            "tools/x.cpp": "\n",
        }
        with FixtureTree(files) as src:
            self.assertEqual(
                violations(src),
                [
                    'core/cards/Deck.h:2: #include "lobby/x.h": core may not include lobby (upward)',
                    'gin/rules/Move.cpp:2: #include "engine/core/Random.h": rules/ may not use the engine',
                    'gin/table/Table.cpp:2: #include "hazari/rules/H.h": gin may not include hazari (sideways)',
                    'hazari/rules/Calls.cpp:1: #include "platform/Log.h": rules/ may not use the platform',
                    "tools/x.cpp: folder 'tools' is in no layer",
                ],
            )


if __name__ == "__main__":
    if len(sys.argv) > 1:
        SRC = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
