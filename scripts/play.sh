#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quillmoor
exec ./build/quillmoor "$@"
