#!/usr/bin/env bash
# Measures the game in a real window, from outside, on a private Xvfb desktop of 3840 x 2160
# (no GPU: the worst case): start-up to the first frame of the menu at each scale and in full
# screen; what one present costs, through the game's own enlarging and through SDL's software
# renderer; the pace of a whole flight at game speed 10 and the processor time the game and the
# X server take for it, at scales 1 and 3 and in full screen; and an idle menu. Run it after
# ./run-tests has built everything; it prints the figures of docs/performance.md.
#   scripts/measure_window.sh [BUILD] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/tests}" && pwd)
runs=${2:-5}
game=$build/velmo
measure=$build/bench/velmo-measure-window

. "$root/scripts/lib/xvfb.sh"
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start 3840x2160x24
server=$xvfb_pid

mkdir -p "$work/data"
for file in "$build"/pictures/*.bmp "$build"/pictures/*.wav "$build"/pictures/*.ogg; do
  ln -s "$file" "$work/data/"
done
"$measure" speed "$root/tests/replays/base_completed.vrp" "$work/fast.vrp" 10
cd "$work"

# Processor time of a process so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
hz=$(getconf CLK_TCK)

# The window of each case: the settings' screen mode and the preferences' scale.
set_mode() {
  if [ "$1" = full ]; then printf '2\n7\n' >data/settings.kro; else printf '1\n7\n' >data/settings.kro; fi
  printf 'volume 0\nmusic 0\nscale %s\n' "${1#scale}" >data/preferences.kro
  [ "$1" = full ] && printf 'volume 0\nmusic 0\nscale 1\n' >data/preferences.kro
  return 0
}

echo "start-up to the first frame of the menu, ms (median of $runs):"
for mode in scale1 scale2 scale3 full; do
  set_mode "$mode"
  times=$(for _ in $(seq "$runs"); do "$measure" first-frame "$game" 2>/dev/null || true; done)
  echo "  $mode: $(echo "$times" | median)  ($(echo $times))"
done

echo "one present of a changed picture, on the presenting thread:"
for mode in 1 3 full; do
  for method in pixels renderer; do
    echo "  $(SDL_RENDER_DRIVER=software "$measure" present "$mode" "$method" 2>&1)"
  done
done

echo "a whole flight of THE BASE (3,100 ticks) at game speed 10, in the window:"
for mode in scale1 scale3 full; do
  set_mode "$mode"
  server_before=$(cpu_ticks $server)
  TIMEFORMAT='%R %U %S'
  { time "$game" --replay fast.vrp >/dev/null 2>/dev/null; } 2>"$work/time"
  server_after=$(cpu_ticks $server)
  read -r wall user system <"$work/time"
  awk -v wall="$wall" -v g="$user" -v h="$system" \
    -v x="$((server_after - server_before))" -v hz="$hz" -v mode="$mode" 'BEGIN {
      printf "  %s: %.2f s; the game %.2f of a core, the X server %.2f, together %.2f\n",
             mode, wall, (g + h) / wall, x / hz / wall, (g + h + x / hz) / wall }'
done

echo "the idle menu for 20 s, share of a core:"
for mode in scale1 scale3; do
  set_mode "$mode"
  "$game" >/dev/null 2>&1 &
  menu=$!
  sleep 2
  xdotool search --sync --name '^velmo$' windowfocus --sync >/dev/null 2>&1 || true
  xdotool keydown 1 && sleep 0.3 && xdotool keyup 1
  sleep 2
  before=$(cpu_ticks $menu)
  sleep 20
  after=$(cpu_ticks $menu)
  kill $menu
  wait $menu 2>/dev/null || true
  awk -v t="$((after - before))" -v hz="$hz" -v mode="$mode" \
    'BEGIN { printf "  %s: %.1f %%\n", mode, 100 * t / hz / 20 }'
done
