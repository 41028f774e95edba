#!/usr/bin/env bash
# Builds the game for the browser with Emscripten into a folder of static files.
# Usage: scripts/build-web.sh [OUT]   (default OUT: build/web/site)
#   BV_WEB_OPTIMIZE  the game's optimisation flag (default -O3)
#   BV_WEB_BUILD_DIR its build folder (default build/web/cmake)
#
# The libraries the game links (SDL2 and its image, font and mixer add-ons,
# FreeType, Box2D, SQLite) are built once from Debian's source packages into a
# cache outside the source tree, BV_WEB_CACHE, by default
# ${XDG_CACHE_HOME:-~/.cache}/brickvolley-web; Emscripten's own ports would
# download them from the internet instead.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
out=$(readlink -m "${1:-$root/build/web/site}")
cache=${BV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brickvolley-web}
jobs=${BV_JOBS:-$(nproc)}
prefix=$cache/prefix
build=${BV_WEB_BUILD_DIR:-$root/build/web/cmake}
# The game's optimisation level: what a player gets by default; a test may take a cheaper one.
optimize=${BV_WEB_OPTIMIZE:--O3}

# Node modules of Debian (acorn for emcc's JavaScript optimiser).
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

say() { printf '== %s\n' "$*" >&2; }

# Keeps a step quiet; its output is shown only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || { printf '%s\n' "$output" >&2; return 1; }
}

BV_EXTRA_PACKAGES="librsvg2-bin libfmt-dev emscripten node-acorn python3-fonttools dpkg-dev tcl ${BV_EXTRA_PACKAGES:-}" \
  "$root/scripts/ensure-deps.sh"

# Part of every library's build stamp: a new compiler rebuilds them.
emcc_version=$(emcc --version 2>/dev/null || true)
emcc_version=${emcc_version%%$'\n'*}

# apt-get source needs a deb-src line for the suites the machine installs from.
ensure_source_entries() {
  local list=/etc/apt/sources.list.d/brickvolley-deb-src.sources
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
  if ((EUID != 0)); then
    echo "add a deb-src entry for your Debian suites (or run as root), then apt-get update" >&2
    exit 1
  fi
  say "Adding deb-src entries ($list)"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  quietly apt-get update
}

# The unpacked source folder of a Debian source package (fetched when missing).
source_of() {
  local package=$1 folder
  mkdir -p "$cache/src"
  folder=$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n 1)
  if [[ -z $folder ]]; then
    ensure_source_entries
    say "Fetching the source of $package"
    (cd "$cache/src" && quietly apt-get source -qq "$package")
    folder=$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n 1)
  fi
  printf '%s\n' "$folder"
}

# Builds one CMake library into the prefix unless the same build is there.
cmake_library() {
  local name=$1 package=$2
  shift 2
  local stamp="$prefix/.built-$name" wanted
  wanted="$package $* $emcc_version"
  if [[ -f $stamp && $(<"$stamp") == "$wanted" ]]; then return; fi
  local src
  src=$(source_of "$package")
  say "Building $name from $(basename "$src")"
  rm -rf "$cache/build/$name"
  quietly emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@"
  quietly cmake --build "$cache/build/$name" -j "$jobs"
  quietly cmake --install "$cache/build/$name"
  printf '%s\n' "$wanted" >"$stamp"
}

# SQLite's source package holds the source tree; its build makes the amalgamation.
sqlite_library() {
  local stamp="$prefix/.built-sqlite" wanted
  wanted="sqlite3 $emcc_version"
  if [[ -f $stamp && $(<"$stamp") == "$wanted" ]]; then return; fi
  local src work="$cache/build/sqlite"
  src=$(source_of sqlite3)
  say "Building SQLite from $(basename "$src")"
  rm -rf "$work" && mkdir -p "$work" "$prefix/lib" "$prefix/include"
  (cd "$work" && quietly "$src/configure" --disable-tcl && quietly make sqlite3.c)
  # One thread, no shared memory: the browser's file system has neither.
  quietly emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DQS=0
  quietly emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$work/sqlite3.h" "$prefix/include/"
  printf '%s\n' "$wanted" >"$stamp"
}

# Header-only libraries come from Debian's -dev packages, copied so that the
# browser build never sees the desktop's system headers. The copies keep the
# packages' times: fresh times would make every game file that includes them
# compile again.
header_libraries() {
  mkdir -p "$prefix/include"
  local folder
  for folder in nlohmann CLI spdlog fmt; do
    rm -rf "${prefix:?}/include/$folder"
    cp -r --preserve=timestamps "/usr/include/$folder" "$prefix/include/"
  done
}

# What the game does not use is left out of SDL: fewer files to compile.
SDL_OPTIONS=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF)

sdl2_image_library() {
  cmake_library sdl2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
sdl2_ttf_library() {
  cmake_library sdl2_ttf libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}
sdl2_mixer_library() {
  cmake_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}
sdl2_library() { cmake_library sdl2 libsdl2 "${SDL_OPTIONS[@]}"; }

libraries_without_sdl() {
  cmake_library box2d box2d -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake_library freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
  sqlite_library
}

# Runs the functions at once; fails when one of them failed. SDL's configure
# runs one check after another, so the other libraries build beside it.
side_by_side() {
  local pids=() pid step failed=0
  for step in "$@"; do
    "$step" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return "$failed"
}

build_libraries() {
  mkdir -p "$prefix"
  header_libraries
  # The source packages are fetched one at a time: apt-get locks its lists.
  local package
  for package in libsdl2 box2d freetype libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3; do
    source_of "$package" >/dev/null
  done
  side_by_side sdl2_library libraries_without_sdl
  side_by_side sdl2_image_library sdl2_ttf_library sdl2_mixer_library
}

build_game() {
  say "Building the game ($optimize)"
  # Configured when new or at another optimisation level only: a configure
  # run makes the next build link the game again.
  local stamp="$build/.bv-web-optimize"
  if [[ ! -f $build/build.ninja || ! -f $stamp || $(<"$stamp") != "$optimize" ]]; then
    quietly emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="$optimize -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$optimize -DNDEBUG" \
      -DBV_TESTS=OFF -DBV_BENCH=OFF -DBV_WEB_PREFIX="$prefix" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
    printf '%s\n' "$optimize" >"$stamp"
  fi
  quietly cmake --build "$build" -j "$jobs" --target brickvolley
}

build_libraries
build_game
say "Assembling the site in $out"
/usr/bin/python3 "$root/scripts/web_site.py" --root "$root" --build "$build" --out "$out"
echo "$out"
