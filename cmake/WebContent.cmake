# The browser build's content and offline files, in STOMPOLIS_WEB_DIR beside the page:
#   stompolis.data, content.js  the first content group (what the main menu and the first
#                               city stand on), packed; mounted at /content before main runs
#   content/…                   every other group's files, fetched when first needed
#   manifest.webmanifest, icon-192.png, icon-512.png   installing to a home screen
#   offline.js, sw.js           the service worker and its registration
#
# The split, the baked content and the icons come from the desktop build
# (STOMPOLIS_BAKED_CONTENT's folder): its tools write them.
get_filename_component(baked_build "${STOMPOLIS_BAKED_CONTENT}" DIRECTORY)
set(content_groups "${baked_build}/content.groups")
set(web_icons "${baked_build}/web-icons")
foreach(needed "${content_groups}" "${web_icons}/icon-192.png" "${web_icons}/icon-512.png")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "No ${needed}: bake the content first (make web does)")
  endif()
endforeach()

set(stage "${CMAKE_BINARY_DIR}/first-content")
set(content_package "${STOMPOLIS_WEB_DIR}/stompolis.data")
set(content_loader "${STOMPOLIS_WEB_DIR}/content.js")
file(GLOB_RECURSE baked_files CONFIGURE_DEPENDS "${STOMPOLIS_BAKED_CONTENT}/*")
add_custom_command(
  OUTPUT "${content_package}" "${content_loader}"
  COMMAND ${CMAKE_COMMAND} -DCONTENT=${STOMPOLIS_BAKED_CONTENT} -DGROUPS=${content_groups} -DSTAGE=${stage}
          -DSTREAMED=${STOMPOLIS_WEB_DIR}/content -P "${PROJECT_SOURCE_DIR}/cmake/StageWebContent.cmake"
  COMMAND "${Python3_EXECUTABLE}" "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" "${content_package}"
          --preload "${stage}@/content" "--js-output=${content_loader}"
  DEPENDS ${baked_files} "${content_groups}" "${PROJECT_SOURCE_DIR}/cmake/StageWebContent.cmake"
  COMMENT "Packing the first content group for the page, and the others beside it"
  VERBATIM)
add_custom_target(web_content ALL DEPENDS "${content_package}" "${content_loader}")

foreach(file manifest.webmanifest offline.js)
  configure_file("${PROJECT_SOURCE_DIR}/web/${file}" "${STOMPOLIS_WEB_DIR}/${file}" COPYONLY)
endforeach()
foreach(size 192 512)
  configure_file("${web_icons}/icon-${size}.png" "${STOMPOLIS_WEB_DIR}/icon-${size}.png" COPYONLY)
endforeach()

# The streamed files' fetcher, in JavaScript, linked into the game's loader.
target_link_options(stompolis PRIVATE "--js-library=${PROJECT_SOURCE_DIR}/web/streaming.js")
set_property(TARGET stompolis APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/streaming.js")

# Last, once everything it lists is in place.
add_custom_target(web_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${STOMPOLIS_WEB_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js
          -P "${PROJECT_SOURCE_DIR}/cmake/WriteServiceWorker.cmake"
  COMMENT "Writing the service worker for this build"
  VERBATIM)
add_dependencies(web_service_worker stompolis web_content)
