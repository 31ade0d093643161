#!/usr/bin/env bash
# Makes the README's two pictures again: one frame of each mission, flown from the committed
# replays by the game's own frame dump (velmo --replay ... --frames), written into docs/.
#   scripts/screenshots.sh [BUILD]   BUILD is a build folder holding velmo and the pictures it
#                                    drew (default: build/tests, as ./run-tests leaves it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/tests}" && pwd)

# replay, tick, file under docs/
shots=(
  "base_completed 2250 the-base.png"
  "isles_completed_medal 1175 isles.png"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game reads its pictures from data/ of the folder it runs in.
mkdir "$work/play"
ln -s "$build/pictures" "$work/play/data"
mkdir -p "$root/docs"

for shot in "${shots[@]}"; do
  read -r replay tick name <<<"$shot"
  (cd "$work/play" && "$build/velmo" --replay "$root/tests/replays/$replay.vrp" --headless \
    --frames "$work/$replay" --every "$tick" >/dev/null)
  cp "$(printf '%s/%s/frame_%06d.png' "$work" "$replay" "$tick")" "$root/docs/$name"
  echo "docs/$name: $replay, tick $tick"
done
