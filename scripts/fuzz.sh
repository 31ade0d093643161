#!/usr/bin/env bash
# Fuzzes the readers of the game's files (profiles, high scores, settings, preferences, replays) with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, each for SECONDS (600 by
# default), two at a time, then keeps the smallest corpus that covers what they found in
# fuzz/corpus/, which the test suite replays.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}

"$root/scripts/setup.sh" fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=Debug \
  -DVELMO_FUZZ=ON -DVELMO_TESTS=OFF
cmake --build "$root/build/fuzz" -j "$(nproc)" --target fuzz_profile fuzz_high_scores \
  fuzz_settings fuzz_preferences fuzz_replay

targets=(profile high_scores settings preferences replay)
status=0
run() {
  local target=$1
  local corpus="$root/fuzz/corpus/$target"
  local found="$root/build/fuzz/found/$target"
  mkdir -p "$found" "$root/build/fuzz/artifacts"
  "$root/build/fuzz/fuzz/fuzz_$target" "$found" "$corpus" -max_total_time="$seconds" \
    -max_len=8192 -artifact_prefix="$root/build/fuzz/artifacts/$target-" \
    >"$root/build/fuzz/$target.log" 2>&1 || return 1
  # Keep only what adds coverage.
  local merged="$root/build/fuzz/merged/$target"
  rm -rf "$merged" && mkdir -p "$merged"
  "$root/build/fuzz/fuzz/fuzz_$target" -merge=1 "$merged" "$corpus" "$found" \
    >>"$root/build/fuzz/$target.log" 2>&1
  rm -rf "$corpus" && mv "$merged" "$corpus"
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
  echo "$target: $(grep -E '^Done' "$root/build/fuzz/$target.log" | head -1)"
  echo "  corpus: $(ls "$root/fuzz/corpus/$target" | wc -l) inputs"
done
if [ "$status" -ne 0 ]; then
  echo "A fuzzer found a failure: see build/fuzz/*.log and build/fuzz/artifacts/" >&2
fi
exit "$status"
