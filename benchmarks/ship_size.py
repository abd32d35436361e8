#!/usr/bin/env python3
"""What the game ships: the executable (its debug information lies apart), the art folder and the
assets as they are written beside the executable (the build's compact copy; the source folder when
there is none), in bytes, against the 5 MB budget. Usage: benchmarks/ship_size.py [build dir]"""

import os
import sys

BUDGET = 5_000_000


def folder_bytes(path):
    return sum(os.path.getsize(os.path.join(root, name))
               for root, _, names in os.walk(path) for name in names)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    executable = os.path.getsize(os.path.join(build, "quillmoor"))
    art = os.path.join(build, "art")
    print(f"{'executable':<12}{executable:>12,}")
    for entry in sorted(os.listdir(art)):
        path = os.path.join(art, entry)
        size = folder_bytes(path) if os.path.isdir(path) else os.path.getsize(path)
        print(f"  art/{entry:<8}{size:>10,}")
    assets = os.path.join(build, "assets")
    if not os.path.isdir(assets):
        assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    print(f"{'assets':<12}{folder_bytes(assets):>12,}  ({os.path.abspath(assets)})")
    total = executable + folder_bytes(art) + folder_bytes(assets)
    verdict = "within" if total <= BUDGET else "OVER"
    print(f"{'total':<12}{total:>12,}  ({verdict} the budget of {BUDGET:,})")
    return 0 if total <= BUDGET else 1


if __name__ == "__main__":
    sys.exit(main())
