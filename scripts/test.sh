#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# `bash scripts/test.sh [preset] [ctest arguments]`. The preset (or QM_PRESET) is "default" (gcc),
# "ci" (the same as a unity build, for clean machines), "sanitize" (gcc with AddressSanitizer and
# UndefinedBehaviorSanitizer) or "fuzz" (clang with libFuzzer and both sanitizers; `-L fuzz` runs
# only its fuzz tests).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-${QM_PRESET:-default}}"
shift || true
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
