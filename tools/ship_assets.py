#!/usr/bin/env python3
"""Writes the assets the game ships beside its executable: every file of the source folder, the
JSON ones compact (no indentation, no spaces between tokens; keys, order and values as they stand),
so the readable source costs nothing in the shipped size. Files that did not change are left alone
(their times too); files that are no longer in the source are removed. A JSON file that does not
parse as strict JSON (comments, say) is copied as it stands.

Usage: tools/ship_assets.py SOURCE_DIR TARGET_DIR [--check]
--check also reads every shipped JSON file back and fails unless it holds what its source holds."""

import json
import os
import sys


def compact(data):
    try:
        value = json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError):
        return data
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8") + b"\n"


def shipped_form(path):
    with open(path, "rb") as source:
        data = source.read()
    return compact(data) if path.endswith(".json") else data


def write_if_changed(path, data):
    try:
        with open(path, "rb") as old:
            if old.read() == data:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".part"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def relative_files(root):
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names}


def same_content(source, shipped):
    with open(source, "rb") as a, open(shipped, "rb") as b:
        original, written = a.read(), b.read()
    if not source.endswith(".json") or original == written:
        return original == written
    try:
        return json.loads(original) == json.loads(written)
    except (UnicodeDecodeError, json.JSONDecodeError):
        return False


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    if len(args) != 2:
        sys.exit(__doc__)
    source_dir, target_dir = args
    wanted = relative_files(source_dir)
    for name in sorted(wanted):
        write_if_changed(os.path.join(target_dir, name), shipped_form(os.path.join(source_dir, name)))
    for name in relative_files(target_dir) - wanted if os.path.isdir(target_dir) else ():
        os.remove(os.path.join(target_dir, name))
    if "--check" in sys.argv:
        differ = [name for name in sorted(wanted)
                  if not same_content(os.path.join(source_dir, name), os.path.join(target_dir, name))]
        if differ:
            sys.exit("shipped assets that do not hold what their source holds: " + ", ".join(differ))
    return 0


if __name__ == "__main__":
    sys.exit(main())
