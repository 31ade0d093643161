#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, velmo.js, velmo.wasm, velmo.data,
# licences.html), ready for any static web server (./play --web serves it). With VELMO_SCORES_URL
# set, the page sends its flights to the world table there.
# Two stages: the pictures and sounds are made by the native velmo-art, from the normal build in
# build/game (or the native build folder VELMO_NATIVE_BUILD names, configured already); then the
# game is compiled for WebAssembly in build/web-cmake and packs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${VELMO_JOBS:-6}

native=${VELMO_NATIVE_BUILD:-$root/build/game}

"$root/scripts/setup.sh" game
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF >/dev/null
fi
cmake --build "$native" -j "$jobs" --target pictures

deps=$("$root/scripts/web-deps.sh")

export NODE_PATH=/usr/share/nodejs
# emcmake names the command it runs on stderr: told only when the configuration fails.
configured=$(mktemp)
trap 'rm -f "$configured"' EXIT
if ! emcmake cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
  -DVELMO_WEB_DEPS="$deps" -DVELMO_WEB_PICTURES="$native/pictures" >"$configured" 2>&1; then
  cat "$configured" >&2
  exit 1
fi
cmake --build "$root/build/web-cmake" -j "$jobs"

site="$root/build/web"
mkdir -p "$site"
cp "$root/build/web-cmake/velmo.html" "$site/index.html"
for part in velmo.js velmo.wasm velmo.data licences.html; do
  cp "$root/build/web-cmake/$part" "$site/$part"
done
# VELMO_SCORES_URL: the world table the page sends its flights to, wherever it is served (pre.js
# reads table.json; velmo-scores answers its own for the page it serves under /play/). Without
# one the file says there is none, so that no server answers the page's question with a 404.
python3 -c 'import json, sys; print(json.dumps({"table": sys.argv[1] or None}))' \
  "${VELMO_SCORES_URL:-}" >"$site/table.json"
echo "The game for the browser is in $site"
