#!/usr/bin/env bash
# The world table's figures (docs/performance.md, "The world table"), measured with the real
# programs on this machine, on SQLite and on a PostgreSQL server of the measurement's own:
#
#   scripts/measure_scores.sh [--build DIR] [--flights N] [--only PHASE,...]
#   scripts/measure_scores.sh --smoke [--build DIR]      # a short run that only shows it works
#
# It builds what it needs in DIR (build/tests, a build with the tests), flies N different flights
# with the test pilot (10,000; velmo-flight-generator, kept in DIR/bench-flights/N for the next
# run), checks a sample of them with `velmo --replay FILE --headless`, and runs
# velmo-scores-measure over them (its phases are listed at the top of
# bench/scores/measure_scores.cpp), then the PostgreSQL store's take+finish alone
# (velmo-scores-postgres-bench). Everything listens on 127.0.0.1 only; whatever happens, the
# programs it started are ended and its folder under /tmp is removed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/tests
count=10000
smoke=0
only=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --flights) count=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --smoke) smoke=1; shift ;;
    *) echo "usage: $0 [--smoke] [--build DIR] [--flights N] [--only PHASE,...]" >&2; exit 2 ;;
  esac
done
case $count in '' | *[!0-9]*) echo "--flights needs a number" >&2; exit 2 ;; esac

work=$(mktemp -d /tmp/velmo-measure-scores-XXXXXX)
measuring=
clean_up() {
  # The measurement kills what it started when it ends; this ends the measurement.
  if [ -n "$measuring" ]; then
    kill "$measuring" 2>/dev/null || true
    wait "$measuring" 2>/dev/null || true
  fi
  rm -rf -- "$work"
}
trap clean_up EXIT
trap 'exit 130' INT TERM HUP

if [ "$smoke" = 1 ]; then
  count=60
  flights=$work/flights
else
  cmake --build "$build" -j 6 --target velmo velmo-scores velmo-flight-generator \
    velmo-scores-measure velmo-scores-postgres-bench pictures
  flights=$build/bench-flights/$count
fi

# The flights, flown once for every later run (the folder is complete or made again).
if [ "$(find "$flights" -name '*.vrp' 2>/dev/null | wc -l)" != "$count" ]; then
  rm -rf -- "$flights"
  started=$(date +%s)
  "$build/tests/velmo-flight-generator" "$flights" "$count" 1 --jobs 6
  echo "flown in $(($(date +%s) - started)) s"
fi

# A sample of them, each flown again by the game itself.
samples=10
[ "$smoke" = 1 ] && samples=3
for ((i = 0; i < samples; i++)); do
  file=$flights/flight-1-$((i * count / samples)).vrp
  (cd "$build/tests/replay_run" && "$build/velmo" --replay "$file" --headless) ||
    { echo "the game does not fly $file again as it was flown" >&2; exit 1; }
done

args=(--scores "$build/velmo-scores" --flights "$flights" --work "$work")
[ "$smoke" = 1 ] && args+=(--smoke)
[ -n "$only" ] && args+=(--only "$only")
"$build/bench/velmo-scores-measure" "${args[@]}" &
measuring=$!
wait "$measuring"
measuring=

if [ "$smoke" = 0 ] && [ -z "$only" ]; then
  echo "the PostgreSQL store alone (take and finish, no flying):"
  "$build/bench/velmo-scores-postgres-bench" &
  measuring=$!
  wait "$measuring"
  measuring=
fi
