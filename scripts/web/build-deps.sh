#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's source packages, into
# build/web-deps/prefix. Each library is built once: a stamp records the source version and
# the options it was built with, and a second run with the same ones does nothing.
#
#   build/web-deps/emscripten-cache/   a writable copy of Emscripten's library cache
#   build/web-deps/src/<package>/      the unpacked source package (with Debian's patches)
#   build/web-deps/build/<package>/    its build tree
#   build/web-deps/prefix/             headers, static libraries, CMake and pkg-config files
#   build/web-deps/stamps/<package>    what was built
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

JOBS="${JOBS:-6}"
mkdir -p "$WEB_DEPS"/{src,build,stamps,logs} "$WEB_PREFIX"

if [ ! -f "$EM_CACHE/.copied" ]; then
  echo "web deps: copying Emscripten's library cache"
  rm -rf "$EM_CACHE"
  cp -a --reflink=auto "$EMSCRIPTEN_ROOT/cache" "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

# The unpacked source of a package, fetched with apt-get source the first time.
source_of() {
  local package="$1" version="$2"
  local folder="$WEB_DEPS/src/$package-${version#*:}"
  if [ ! -f "$folder/.unpacked" ]; then
    local download="$WEB_DEPS/src/download-$package"
    rm -rf "$folder" "$download"
    mkdir -p "$download"
    (cd "$download" && apt-get source -qq --download-only "$package=$version") \
      >"$WEB_DEPS/logs/$package-source.log" 2>&1 || {
      cat "$WEB_DEPS/logs/$package-source.log" >&2
      echo "web deps: apt-get source $package failed (is scripts/web/install-toolchain.sh run?)" >&2
      exit 1
    }
    # apt checked every file against the archive's signed index; dpkg-source checks them
    # against the .dsc again as it unpacks.
    dpkg-source -x "$download"/*.dsc "$folder" >"$WEB_DEPS/logs/$package-unpack.log" 2>&1
    rm -rf "$download"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# build <package> <subfolder of the source, or "configure"> <options…>: with CMake, or for a
# package whose CMake files Debian's source leaves out, with its configure script.
build() {
  local package="$1" subfolder="$2"
  shift 2
  local version
  version="$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n1)"
  if [ -z "$version" ]; then
    echo "web deps: no source package $package (run scripts/web/install-toolchain.sh)" >&2
    exit 1
  fi
  local wanted="$version $*"
  local stamp="$WEB_DEPS/stamps/$package"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then return; fi

  echo "web deps: building $package $version"
  local started=$SECONDS
  local source
  source="$(source_of "$package" "$version")"
  local tree="$WEB_DEPS/build/$package"
  local log="$WEB_DEPS/logs/$package.log"
  rm -rf "$tree"
  if [ "$subfolder" = configure ]; then
    cp -a "$source" "$tree"
    (cd "$tree" && emconfigure ./configure --prefix="$WEB_PREFIX" "$@" &&
      emmake make -j "$JOBS" && emmake make install) >"$log" 2>&1 || {
      tail -n 40 "$log" >&2
      echo "web deps: $package failed to build (whole log: $log)" >&2
      exit 1
    }
  else
  {
    emcmake cmake -S "$source/$subfolder" -B "$tree" -G Ninja \
      -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
      -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
      -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
      -DBUILD_SHARED_LIBS=OFF \
      "$@" &&
      cmake --build "$tree" -j "$JOBS" &&
      cmake --install "$tree"
  } >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    echo "web deps: $package failed to build (whole log: $log)" >&2
    exit 1
  }
  fi
  echo "$wanted" >"$stamp"
  echo "web deps: $package built in $((SECONDS - started)) s"
}

# zlib: Debian leaves out files its CMake build names (the Windows resources).
build zlib configure --static
build libpng1.6 . -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$WEB_PREFIX"
build tinyxml2 . -Dtinyxml2_BUILD_TESTING=OFF
# freetype on the zlib above: its own copy would clash with it at the game's link.
build freetype . -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$WEB_PREFIX"
build libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# Only what the game uses: pictures are decoded by the engine itself (libpng), SDL_image
# saves the shared snapshots (JPEG, PNG) with its built-in writers.
build libsdl2-image . -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# The game's sounds are MP3 (decoded by the built-in dr_mp3) and WAV.
build libsdl2-mixer . -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF
build libsdl2-ttf . -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
