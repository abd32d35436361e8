#!/usr/bin/env bash
# Installs what is missing, builds the browser site into build-web/site/ and serves it on
# http://127.0.0.1:8080/:  bash scripts/web.sh [build] [--port N]
# "build" only builds. The libraries the page links are built once from the distribution's
# source packages (scripts/web-deps.sh, into its cache folder); the art comes from the desktop
# build's generator.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    build) mode=build ;;
    --port) port="$2"; shift ;;
    --port=*) port="${1#*=}" ;;
    *) echo "usage: bash scripts/web.sh [build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/setup.sh emscripten dpkg-dev tcl
# Emscripten's JavaScript tools need the distribution's node modules (acorn, ...).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
bash scripts/web-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target qm_art
cmake --preset web >/dev/null
cmake --build --preset web
echo "web: the site is in build-web/site/"
if [ "$mode" = serve ]; then
  exec python3 scripts/web_serve.py build-web/site --port "$port"
fi
