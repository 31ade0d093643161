#!/usr/bin/env bash
# Measures the browser build against the desktop's game, in the same run: the work of a tick in
# wasm and natively, the pace of THE BASE at game speed 10 watched in the page and in a desktop
# window (a private Xvfb), the page's first picture, and the idle menu's share of a core in
# Chromium. Run it after ./run-tests has built everything; it prints the figures of
# docs/performance.md.
#   scripts/measure_web.sh [BUILD] [RUNS] [ticks]
# With `ticks`, only the work of a tick: the page against the desktop, the fastest of RUNS each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/tests}" && pwd)
runs=${2:-3}
what=${3:-all}

"$root/scripts/web-build.sh" >/dev/null

. "$root/scripts/lib/xvfb.sh"
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start 1920x1080x24
"$build/bench/velmo-measure-window" speed "$root/tests/replays/base_completed.vrp" "$work/fast.vrp" 10
node "$root/bench/web/measure_web.mjs" "$root/build/web" "$build/velmo" "$build/pictures" \
  "$work/fast.vrp" "$runs" "$what"
