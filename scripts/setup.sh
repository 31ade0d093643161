#!/usr/bin/env bash
# Installs the Debian packages the game needs that are missing, configures and builds.
#   scripts/setup.sh game      what playing needs: the game and its picture generator, and the
#                              world table's service (cpp-httplib, nlohmann-json, SQLite)
#   scripts/setup.sh tests     also the test tools, the X server and the sound server (PulseAudio
#                              and its parec) for the end-to-end tests, PostgreSQL for the world
#                              table's store (the tests start servers of their own), openssl's
#                              test server for the game's https, and the benchmarks
#   scripts/setup.sh fuzz      also clang and its libFuzzer runtime, for scripts/fuzz.sh
set -euo pipefail

what=${1:-game}
packages=(g++ cmake make pkg-config liballegro4-dev libloadpng4-dev libpng-dev libsdl2-dev
          libsdl2-mixer-dev libx11-dev libasound2-dev libvorbis-dev libcpp-httplib-dev
          nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev zlib1g-dev)
if [ "$what" = tests ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool imagemagick dpkg-dev lintian
            desktop-file-utils weston chromium emscripten pulseaudio pulseaudio-utils
            libxfixes-dev openbox postgresql-15 openssl python3)
fi
if [ "$what" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
