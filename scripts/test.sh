#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# QM_PRESET picks the CMake preset (default; ci for the unity build).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${QM_PRESET:-default}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
