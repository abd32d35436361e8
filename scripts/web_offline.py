"""Writes the site's service worker: the list of its files and a version drawn from their bytes.

Usage: web_offline.py SITE_DIR TEMPLATE

Any changed file gives the worker new bytes, which is how browsers notice a new build.
"""

import hashlib
import json
import os
import sys

WORKER = "sw.js"


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if relative != WORKER:
                files.append(relative)
    return sorted(files)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    site, template = argv
    files = site_files(site)
    digest = hashlib.sha256()
    for relative in files:
        digest.update(relative.encode() + b"\0")
        with open(os.path.join(site, relative), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@SITE_VERSION@", digest.hexdigest()[:16])
    text = text.replace("@SITE_FILES@", json.dumps(files))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
