#!/usr/bin/env bash
# Builds the game for the browser (scripts/web-build.sh) and tests it in headless Chromium:
# tests/web/web_test.mjs, against the native game and world table of build/game (or of
# VELMO_NATIVE_BUILD), with the tests' own page of the game's calls to the table
# (velmo_http_probe, built beside the browser build in build/web-cmake).
# Installs Debian's chromium and npm when missing, and playwright-core from npm into
# tests/web/node_modules.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/web-tools.sh"
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund)
fi

native=${VELMO_NATIVE_BUILD:-$root/build/game}
"$root/scripts/web-build.sh"
NODE_PATH=/usr/share/nodejs cmake --build "$root/build/web-cmake" -j "${VELMO_JOBS:-6}" \
  --target velmo_http_probe
cmake --build "$native" -j "${VELMO_JOBS:-6}" --target velmo velmo-scores
exec node "$root/tests/web/web_test.mjs" "$root/build/web" "$native/velmo" "$native/pictures" \
  "$root"/tests/replays/*.vrp
