# Every dependency is a Debian package (scripts/install-deps.sh installs them all).
# A missing one stops the configuration with the line that installs it.

function(stompolis_require found package)
  if(NOT ${found})
    message(FATAL_ERROR "Missing dependency. Run: sudo apt-get install -y ${package}  (or scripts/install-deps.sh)")
  endif()
endfunction()

find_package(PkgConfig QUIET)
stompolis_require(PkgConfig_FOUND pkg-config)

if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
else()
  find_package(Threads REQUIRED)

  find_package(tinyxml2 CONFIG QUIET)
  stompolis_require(tinyxml2_FOUND libtinyxml2-dev)

  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
  stompolis_require(SDL2_FOUND libsdl2-dev)
  pkg_check_modules(SDL2_IMAGE QUIET IMPORTED_TARGET SDL2_image)
  stompolis_require(SDL2_IMAGE_FOUND libsdl2-image-dev)
  pkg_check_modules(SDL2_MIXER QUIET IMPORTED_TARGET SDL2_mixer)
  stompolis_require(SDL2_MIXER_FOUND libsdl2-mixer-dev)
  pkg_check_modules(SDL2_TTF QUIET IMPORTED_TARGET SDL2_ttf)
  stompolis_require(SDL2_TTF_FOUND libsdl2-ttf-dev)
  find_package(ZLIB QUIET)
  stompolis_require(ZLIB_FOUND zlib1g-dev)
  pkg_check_modules(LIBPNG QUIET IMPORTED_TARGET libpng)
  stompolis_require(LIBPNG_FOUND libpng-dev)
  pkg_check_modules(GLESV2 QUIET IMPORTED_TARGET glesv2)
  stompolis_require(GLESV2_FOUND libgles-dev)
  pkg_check_modules(EGL QUIET IMPORTED_TARGET egl)
  stompolis_require(EGL_FOUND libegl-dev)
endif()

# The host bridge compiles against the JDK's JNI headers (it is tested on the desktop with
# a fake JNI function table; no Java VM is needed to build or run). They are the build
# machine's own, in the browser build too: plain C declarations.
file(GLOB STOMPOLIS_JDK_INCLUDE_HINTS LIST_DIRECTORIES true /usr/lib/jvm/java-*-openjdk-*/include)
find_path(JNI_HEADER_DIR jni.h HINTS ${STOMPOLIS_JDK_INCLUDE_HINTS} /usr/lib/jvm/default-java/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(JNI_MD_HEADER_DIR jni_md.h HINTS "${JNI_HEADER_DIR}/linux" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT JNI_HEADER_DIR OR NOT JNI_MD_HEADER_DIR)
  stompolis_require(FALSE openjdk-17-jdk-headless)
endif()
add_library(stompolis_jni INTERFACE)
target_include_directories(stompolis_jni SYSTEM INTERFACE "${JNI_HEADER_DIR}" "${JNI_MD_HEADER_DIR}")

# Content bakers only (the browser build packs the content the desktop build baked).
if(EMSCRIPTEN)
  return()
endif()
pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo)
stompolis_require(CAIRO_FOUND libcairo2-dev)
find_library(MP3LAME_LIBRARY mp3lame)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h)
if(NOT MP3LAME_LIBRARY OR NOT MP3LAME_INCLUDE_DIR)
  stompolis_require(FALSE libmp3lame-dev)
endif()
add_library(stompolis_mp3lame INTERFACE)
target_link_libraries(stompolis_mp3lame INTERFACE ${MP3LAME_LIBRARY})
target_include_directories(stompolis_mp3lame INTERFACE ${MP3LAME_INCLUDE_DIR})

if(STOMPOLIS_BUILD_TESTS)
  find_package(GTest CONFIG QUIET)
  stompolis_require(GTest_FOUND "googletest libgtest-dev libgmock-dev")
  include(GoogleTest)
endif()

if(STOMPOLIS_BUILD_BENCH)
  find_package(benchmark CONFIG QUIET)
  stompolis_require(benchmark_FOUND libbenchmark-dev)
endif()
