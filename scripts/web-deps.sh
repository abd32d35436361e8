#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType, SDL2_image with
# libpng, zlib and libjpeg, SDL2_mixer for WAV, SQLite) with Emscripten from the distribution's
# own source packages, once, into a cache folder outside the build tree:
#   bash scripts/web-deps.sh [--print-prefix]
# QM_WEB_DEPS names the cache (default ~/.cache/quillmoor-web-deps). A library already built
# there (its stamp file) is not built again; remove the folder to start over. Emscripten's own
# ports download their sources from outside, so they are not used. The machine's apt set-up is
# left alone: the deb-src entries, lists and downloads live in the cache folder.
set -euo pipefail
cache="${QM_WEB_DEPS:-${HOME}/.cache/quillmoor-web-deps}"
prefix="$cache/prefix"
if [ "${1:-}" = "--print-prefix" ]; then
  echo "$prefix"
  exit 0
fi
src="$cache/src"
apt_dir="$cache/apt"
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-stable}")
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
# Everything linked into a threaded wasm module must itself be built for shared memory.
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread"
# Emscripten's JavaScript tools need the distribution's node modules (acorn, ...).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p "$prefix" "$src"

# The source packages, in build order, and the folder name apt-get source unpacks each into.
packages=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer
  sqlite3)

all_built() {
  for p in "${packages[@]}"; do [ -f "$prefix/.built-$p" ] || return 1; done
}
if all_built; then exit 0; fi

private_apt() {
  apt-get -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" -o Dir::Etc::SourceList=/dev/null \
    -o Dir::State="$apt_dir/state" -o Dir::Cache="$apt_dir/cache" \
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}

# deb-src entries for the same mirrors and suites as the machine's own deb entries.
fetch_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  local found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    found=1
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/main.list"
    found=1
  fi
  if [ "$found" = 0 ]; then
    echo "web-deps: no Debian package sources configured on this machine" >&2
    exit 1
  fi
  private_apt update -qq
}

# Unpacks a source package once; prints its folder.
unpack() {
  local pkg="$1"
  local dir
  dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "${pkg}-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    # A mirror may list a suite's sources (security updates, say) without serving them: then the
    # release's own version is taken.
    (cd "$src" && { private_apt source -qq "$pkg" >/dev/null 2>&1 ||
      private_apt source -qq "$pkg/$release" >/dev/null; })
    dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "${pkg}-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

cmake_build() {
  local dir="$1"
  shift
  local build="$dir/build-web"
  rm -rf "$build"
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
}

# The source package drops the Windows files zlib's CMake build names, so its own configure.
build_zlib() {
  (cd "$1" && emconfigure ./configure --static --prefix="$prefix" >"$1.log" 2>&1 &&
    emmake make -j "$jobs" install >>"$1.log" 2>&1) || { tail -n 30 "$1.log"; return 1; }
}
build_libpng1.6() { cmake_build "$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
build_libjpeg-turbo() {
  # CMake's type-size probe misreads wasm objects; wasm32's sizes are given instead.
  cmake_build "$1" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}
build_freetype() {
  cmake_build "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}
build_libsdl2() {
  cmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}
build_libsdl2-ttf() {
  cmake_build "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2-image() {
  cmake_build "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_libsdl2-mixer() {
  cmake_build "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
}
# The amalgamation is made by the source tree's own host tools, then compiled for the web.
build_sqlite3() {
  local dir="$1"
  local host="$dir/build-host"
  if [ ! -f "$host/sqlite3.c" ]; then
    mkdir -p "$host"
    (cd "$host" && CFLAGS= CXXFLAGS= "$dir/configure" --disable-tcl >"$host.log" 2>&1 &&
      make sqlite3.c >>"$host.log" 2>&1) || { tail -n 30 "$host.log"; return 1; }
  fi
  emcc $CFLAGS -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 \
    -c "$host/sqlite3.c" -o "$host/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$host/sqlite3.o"
  cp "$host/sqlite3.h" "$host/sqlite3ext.h" "$prefix/include/"
}

for tool in emcmake emcc cmake ninja dpkg-source; do
  command -v "$tool" >/dev/null || { echo "web-deps: $tool is missing" >&2; exit 1; }
done
fetch_sources
mkdir -p "$prefix/lib" "$prefix/include"
for p in "${packages[@]}"; do
  [ -f "$prefix/.built-$p" ] && continue
  start=$SECONDS
  dir=$(unpack "$p")
  [ -n "$dir" ] || { echo "web-deps: no source for $p" >&2; exit 1; }
  "build_$p" "$dir"
  touch "$prefix/.built-$p"
  echo "web-deps: $p built in $((SECONDS - start)) s"
done
