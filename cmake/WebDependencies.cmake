# The browser build's libraries: built for WebAssembly from Debian's source packages by
# scripts/web/build-deps.sh into one prefix. They are given the names the desktop's
# pkg-config finds, so the engine's and the game's targets link the same way on both.

set(STOMPOLIS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "where scripts/web/build-deps.sh installed the libraries built for WebAssembly")
if(NOT EXISTS "${STOMPOLIS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The WebAssembly libraries are not built. Run: scripts/web/build-deps.sh  (or make web)")
endif()
# First, before Emscripten's own sysroot: that one has package files of its own for SDL2,
# which would fetch it from the internet.
list(PREPEND CMAKE_FIND_ROOT_PATH "${STOMPOLIS_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${STOMPOLIS_WEB_DEPS}")

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(tinyxml2 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# SDL_image's package file asks for libjpeg even when, as here, its built-in JPEG writer
# stands in for it; the library itself links none.
add_library(JPEG::JPEG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)

# stompolis_web_library(<name the desktop uses> <targets…>)
function(stompolis_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
stompolis_web_library(PkgConfig::SDL2 SDL2::SDL2-static)
stompolis_web_library(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static)
stompolis_web_library(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
stompolis_web_library(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static)
stompolis_web_library(PkgConfig::LIBPNG PNG::PNG)
# WebGL is part of Emscripten's own libraries, linked by default.
stompolis_web_library(PkgConfig::GLESV2)
stompolis_web_library(PkgConfig::EGL)
