#!/usr/bin/env bash
# Fuzzes the readers of the game's files (profiles, high scores, settings, preferences, replays,
# the music's Ogg Vorbis check with the decoder behind it, the effects' WAV reader and the pad
# mappings) with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, each for
# SECONDS (600 by default), two at a time, starting from its corpus in fuzz/corpus/TARGET,
# which the test suite feeds to the readers again.
#
#   scripts/fuzz.sh [--keep] [SECONDS [TARGET...]]
#
# TARGETs: profile high_scores settings preferences replay ogg_vorbis wav pad_mappings (all of
# them by default). fuzz/corpus/ is left as it is: what each fuzzer found that covers more goes
# to build/fuzz/new/TARGET, and the script says how many. With --keep those inputs are added to
# fuzz/corpus/TARGET (nothing there is removed or renamed), and the script says how many it
# added; they are not committed until you commit them. A failure found is in
# build/fuzz/artifacts/, with the fuzzer's log in build/fuzz/TARGET.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
keep=false
if [ "${1:-}" = --keep ]; then
  keep=true
  shift
fi
seconds=${1:-600}
shift || true
all=(profile high_scores settings preferences replay ogg_vorbis wav pad_mappings)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for target in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $target "* ]] || { echo "no fuzz target $target" >&2; exit 2; }
done

"$root/scripts/setup.sh" fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=Debug \
  -DVELMO_FUZZ=ON -DVELMO_TESTS=OFF
cmake --build "$root/build/fuzz" -j "${VELMO_JOBS:-$(nproc)}" \
  --target "${targets[@]/#/fuzz_}"

# A piece of music holds its codebooks whole in its first pages: its inputs may be longer.
max_len() { if [ "$1" = ogg_vorbis ]; then echo 16384; else echo 8192; fi; }

status=0
run() {
  local target=$1
  local fuzzer="$root/build/fuzz/fuzz/fuzz_$target"
  local corpus="$root/fuzz/corpus/$target"
  local found="$root/build/fuzz/found/$target"
  local new="$root/build/fuzz/new/$target"
  local log="$root/build/fuzz/$target.log"
  mkdir -p "$found" "$root/build/fuzz/artifacts"
  # New inputs go to $found only: the committed corpus is read, never written. No reader may
  # make the game hold more than 200 MB at once.
  "$fuzzer" "$found" "$corpus" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
    -malloc_limit_mb=200 -artifact_prefix="$root/build/fuzz/artifacts/$target-" \
    >"$log" 2>&1 || return 1
  # Of what was found, only what adds coverage to the committed corpus: merged into a copy of
  # it, the copy's new files are the ones.
  local merged="$root/build/fuzz/merged/$target"
  rm -rf "$merged" "$new" && mkdir -p "$merged" "$new"
  cp "$corpus"/* "$merged"/
  "$fuzzer" -merge=1 -max_len="$(max_len "$target")" "$merged" "$found" >>"$log" 2>&1
  for input in "$merged"/*; do
    [ -e "$corpus/$(basename "$input")" ] || mv "$input" "$new"/
  done
  if [ "$keep" = true ]; then
    cp "$new"/* "$corpus"/ 2>/dev/null || true
  fi
}
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for target in "${targets[@]:i:2}"; do
    run "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
done
for target in "${targets[@]}"; do
  log="$root/build/fuzz/$target.log"
  echo "$target: $(grep -E '^Done' "$log" | head -1)"
  added=$(find "$root/build/fuzz/new/$target" -type f 2>/dev/null | wc -l)
  if [ "$keep" = true ]; then
    echo "  fuzz/corpus/$target: $added inputs added, not committed until you commit them"
  else
    echo "  $added new inputs in build/fuzz/new/$target; fuzz/corpus/$target unchanged" \
      "(--keep adds them)"
  fi
done
if [ "$status" -ne 0 ]; then
  echo "A fuzzer found a failure: see build/fuzz/*.log and build/fuzz/artifacts/" >&2
fi
exit "$status"
