#!/usr/bin/env bash
# The browser tests from nothing: installs Chromium, Emscripten and the test's npm packages when
# missing, builds the site (bash scripts/web.sh build) and the desktop game the screenshots are
# compared with, then runs tests/web/*.test.mjs under node's test runner:
#   bash tests/web/run.sh [node --test arguments]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh chromium emscripten dpkg-dev tcl
command -v npm >/dev/null || { echo "web tests: npm is missing (it comes with Node.js)" >&2; exit 1; }
bash scripts/web.sh build
cmake --build --preset default --target quillmoor
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export QM_SHOTS="${QM_SHOTS:-$(mktemp -d)}"
echo "web tests: screenshots in $QM_SHOTS"
node --test --test-concurrency=1 "$@" tests/web/
