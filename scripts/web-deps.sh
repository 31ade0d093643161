#!/usr/bin/env bash
# Builds the libraries the browser build links for WebAssembly: SDL2, SDL2_mixer, Allegro 4.4,
# and zlib with libpng (screenshots and a replay's frames are PNG files), from Debian's own source
# packages, with Debian's emscripten. Nothing else is downloaded; every library is static.
#   scripts/web-deps.sh        prints the folder holding the built libraries (build/web-deps/)
# Each library is built once per source version into build/web-deps/NAME-VERSION/; a second run
# only checks the stamps. The sources are unpacked under build/web-deps/src/, never committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
jobs=${VELMO_JOBS:-6}
mkdir -p "$deps/src"
log="$deps/build.log"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
missing=()
for package in emscripten dpkg-dev cmake make python3; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q >&2
  "${as_root[@]}" apt-get install -y -q "${missing[@]}" >&2
fi

# Debian's emscripten runs under this machine's node only with Debian's node modules beside it,
# and CMake's checks run their test programs under node without flags node 20 refuses.
export NODE_PATH=/usr/share/nodejs
emulator="/usr/bin/node;--no-experimental-fetch"

# The source packages of the archive the machine installs from, with a sources file and lists of
# our own: the system's apt configuration is not touched. Only the packages not unpacked yet are
# fetched.
fetch_sources() {
  local wanted=()
  for name in libsdl2 libsdl2-mixer allegro4.4 zlib libpng1.6; do
    compgen -G "$deps/src/$name-[0-9]*/" >/dev/null || wanted+=("$name")
  done
  [ ${#wanted[@]} = 0 ] && return
  mkdir -p "$deps/apt/lists/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$deps/apt/sources.list"
  local apt_options=(-o "Dir::Etc::SourceList=$deps/apt/sources.list"
                     -o Dir::Etc::SourceParts=/dev/null -o "Dir::State::Lists=$deps/apt/lists")
  echo "Fetching Debian's sources of ${wanted[*]}" >&2
  apt-get "${apt_options[@]}" update -q >>"$log" 2>&1
  (cd "$deps/src" && apt-get "${apt_options[@]}" source -q "${wanted[@]}" >>"$log" 2>&1)
}

# The unpacked source folder of a package, e.g. build/web-deps/src/libsdl2-2.26.5+dfsg.
source_of() {
  compgen -G "$deps/src/$1-[0-9]*/" | head -n 1 | sed 's:/$::'
}

# The install folder of a package's build: NAME-VERSION.
prefix_of() {
  local folder
  folder=$(basename "$(source_of "$1")")
  echo "$deps/$folder"
}

# Whether a library is built already with these options: its stamp holds the options it was
# built with, so that a change of them builds it again.
built_with() {
  [ -f "$1/.built" ] && [ "$(cat "$1/.built")" = "$2" ]
}

# Configures, builds and installs one CMake project for wasm, unless its stamp says it is there.
build_cmake() {
  local name=$1
  shift
  local source prefix
  source=$(source_of "$name")
  prefix=$(prefix_of "$name")
  built_with "$prefix" "$*" && return
  echo "Building $(basename "$prefix") for the web (log: $log)" >&2
  rm -rf "$prefix/build"
  emcmake cmake -S "$source" -B "$prefix/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" "$@" \
    >>"$log" 2>&1
  cmake --build "$prefix/build" -j "$jobs" >>"$log" 2>&1
  cmake --install "$prefix/build" >>"$log" 2>&1
  rm -rf "$prefix/build"
  echo "$*" >"$prefix/.built"
}

# zlib by its own configure script, built outside its source: its CMake wants a Windows resource
# file that Debian's source leaves out. The static library alone (--static), no shared one.
build_zlib() {
  local source prefix
  source=$(source_of zlib)
  prefix=$(prefix_of zlib)
  [ -f "$prefix/.built" ] && return
  echo "Building $(basename "$prefix") for the web (log: $log)" >&2
  rm -rf "$prefix/build"
  mkdir -p "$prefix/build"
  (cd "$prefix/build" &&
    emconfigure "$source/configure" --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >>"$log" 2>&1
  rm -rf "$prefix/build"
  touch "$prefix/.built"
}

fetch_sources

# SDL without threads: WebGL and the browser's events belong to the page's own thread.
build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
sdl_prefix=$(prefix_of libsdl2)

# The mixer with the Ogg Vorbis decoder inside it (the music) and WAV (the effects); nothing else.
build_cmake libsdl2-mixer -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2" \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DCMAKE_PREFIX_PATH="$sdl_prefix"

# Allegro for drawing only (memory bitmaps, blitters, the font, BMP files): no system driver of
# its own, since SDL meets the browser. Its loops over pixels vectorised with WebAssembly's SIMD,
# and its copies of rows as WebAssembly's own memory.copy: the C library's memmove hands every
# row of 2,560 bytes to JavaScript, which took a quarter of a flight over THE BASE.
build_cmake allegro4.4 "-DCMAKE_C_FLAGS=-msimd128 -mbulk-memory" -DSHARED=OFF -DWANT_MODULES=OFF -DRT_LIBRARY=m -DWANT_X11=OFF \
  -DWANT_OSS=OFF -DWANT_ALSA=OFF -DWANT_JACK=OFF -DWANT_SGIAUDIO=OFF -DWANT_LINUX_CONSOLE=OFF \
  -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF \
  -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF

# zlib and libpng, for the PNG files the game writes. libpng finds no zlib of its own for wasm
# (CMake looks only inside emscripten's sysroot), so it is told where ours is.
build_zlib
zlib_prefix=$(prefix_of zlib)
build_cmake libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$zlib_prefix/include" \
  -DZLIB_LIBRARY="$zlib_prefix/lib/libz.a"

echo "$deps"
