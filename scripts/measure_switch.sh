#!/usr/bin/env bash
# Measures switching between the window and full screen (ALT+ENTER, F11) in a real window, on
# private Xvfb desktops of 1920 x 1080 and 3840 x 2160, each bare and under openbox: how long
# from the press to the first whole frame, in the menu and in a flight, and what a flight's ticks
# do across a switch. Run it after ./run-tests has built everything; it prints the figures of
# docs/performance.md.
#   scripts/measure_switch.sh [BUILD] [SWITCHES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/tests}" && pwd)
switches=${2:-8}
game=$build/velmo
measure=$build/bench/velmo-measure-switch

work=$(mktemp -d)
server=
manager=
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  manager=
  server=
  return 0
}
trap 'stop; rm -rf "$work"' EXIT

mkdir -p "$work/data" "$work/home"
for file in "$build"/pictures/*.bmp "$build"/pictures/*.wav "$build"/pictures/*.ogg; do
  ln -s "$file" "$work/data/"
done
printf 'volume 0\nmusic 0\n' >"$work/data/preferences.kro"
cd "$work"

for size in 1920x1080 3840x2160; do
  for desktop in bare openbox; do
    display=:$((50 + RANDOM % 400))
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    export DISPLAY=$display
    sleep 1
    if [ "$desktop" = openbox ]; then
      HOME=$work/home openbox --sm-disable >/dev/null 2>&1 &
      manager=$!
      # Openbox says it runs a moment before it takes windows in hand.
      sleep 2
    fi
    echo "$size, $desktop:"
    printf '1\n7\n' >data/settings.kro
    echo "  the menu: $("$measure" menu "$switches" "$game" 2>/dev/null | sed '2,$s/^/  /')"
    printf '1\n7\n' >data/settings.kro
    "$measure" flight "$switches" 2>/dev/null | sed 's/^/  /'
    stop
  done
done
