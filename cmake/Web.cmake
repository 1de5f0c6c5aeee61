# The browser build's page, in build/web/ (served as it is):
#   index.html       the page: the canvas, and a progress bar while the content downloads
#   stompolis.js     the game's loader, with stompolis.wasm
#   stompolis.data   the content's first group, packed, with its loader content.js; the
#                    game finds it at /content
#   content/         the content's other groups, fetched when first needed
#   sw.js, offline.js, manifest.webmanifest, icon-*.png   offline play and installing
#
# The content is baked by the desktop build's tools (native programs that draw the art and
# write the sounds): `make web` bakes it with the release preset first, and this build packs
# that folder, so both platforms play the very same files.

set(STOMPOLIS_WEB_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "where the browser build puts the page")
set(STOMPOLIS_BAKED_CONTENT "${PROJECT_SOURCE_DIR}/build/release/content" CACHE PATH
    "a desktop build's content folder, packed for the page (make web bakes it)")
if(NOT EXISTS "${STOMPOLIS_BAKED_CONTENT}/content.index")
  message(FATAL_ERROR "No baked content in ${STOMPOLIS_BAKED_CONTENT}. Bake it first: "
                      "cmake --preset release && cmake --build --preset release --target content  (or make web)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set_target_properties(stompolis PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${STOMPOLIS_WEB_DIR}")
target_link_options(stompolis PRIVATE
  -sENVIRONMENT=web
  # WebGL 1 is OpenGL ES 2, which the engine draws with.
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  # The decoded sheets of a level take a few hundred megabytes at most; the page starts
  # smaller and grows as they come.
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1GB
  # The packed content is mounted into the file system before main runs.
  -sFORCE_FILESYSTEM=1
  # Runtime functions SDL's sound calls, which the linker cannot see (sdl-runtime.js).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=stompolis_sdl_runtime)
# The page's JavaScript the game calls (page.js), and sdl-runtime.js.
foreach(library page.js sdl-runtime.js)
  target_link_options(stompolis PRIVATE "--js-library=${PROJECT_SOURCE_DIR}/web/${library}")
  set_property(TARGET stompolis APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/${library}")
endforeach()

# The content: its first group packed (its loader runs before the game's and holds the
# game back until the files are in place), the others beside the page to be fetched when
# first needed, and what installing and offline play need (cmake/WebContent.cmake). Only the
# files of the content index are split, so hidden ones (a folder's ".keep", a baker's list)
# stay out.
include(cmake/WebContent.cmake)
add_dependencies(content web_content)

configure_file("${PROJECT_SOURCE_DIR}/web/index.html" "${STOMPOLIS_WEB_DIR}/index.html" COPYONLY)
# The page's platform script: the view's shape, fullscreen, wake lock, visibility, sharing.
configure_file("${PROJECT_SOURCE_DIR}/web/platform.js" "${STOMPOLIS_WEB_DIR}/platform.js" COPYONLY)
