#!/usr/bin/env bash
# Counts the instructions of a tick with callgrind: the committed completed flights of both
# missions replayed headless, set-up included, their total divided by their ticks. The count is
# nearly the same from run to run on one machine (the C library picks its copy routine by the
# processor), so it is the figure to compare before and after a change there; no test asserts it.
#   scripts/measure_instructions.sh [BUILD] [OUT]
# BUILD is a release build folder (build/tests by default); with OUT, callgrind's files stay there
# for callgrind_annotate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/tests}" && pwd)
out=${2:-}

if ! command -v valgrind >/dev/null; then
  echo "valgrind is needed (apt-get install valgrind)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game reads its pictures from data/ of the folder it runs in, and writes nothing there when
# it replays.
ln -s "$build/pictures" "$work/data"
for replay in base_completed isles_completed_medal; do
  log=$(cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/$replay.out" \
    "$build/velmo" --replay "$root/tests/replays/$replay.vrp" --headless 2>&1)
  ticks=$(sed -n 's/.* in tick \([0-9]*\),.*every check matches.*/\1/p' <<<"$log")
  total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$log")
  if [ -z "$ticks" ] || [ -z "$total" ]; then
    echo "$replay: the replay did not match or callgrind told no count:" >&2
    echo "$log" >&2
    exit 1
  fi
  awk -v name="$replay" -v total="$total" -v ticks="$ticks" 'BEGIN {
    printf "%s: %.0f instructions in %d ticks, %.0f k a tick\n", name, total, ticks, total / ticks / 1000 }'
  if [ -n "$out" ]; then
    mkdir -p "$out"
    cp "$work/$replay.out" "$out/"
  fi
done
