# `cmake --install <build tree> --prefix <P>` installs the game as a desktop application:
#   P/bin/stompolis                      the game (finds its content from its own folder)
#   P/share/stompolis/                   the content folder
#   P/share/applications/                the desktop entry
#   P/share/icons/hicolor/<size>/apps/   the icon, drawn by the art baker at 48, 128, 256
#   P/share/metainfo/                    the AppStream metadata, with the screenshots
#
# The folders are fixed (not GNUInstallDirs' settings): the game finds its content at
# ../share/stompolis/ from its own folder, wherever the prefix is moved.

set(STOMPOLIS_APP_ID "org.tarvok.Stompolis")
set(STOMPOLIS_HOMEPAGE "https://tarvok.org/stompolis/" CACHE STRING "the game's web page, for the metadata")
set(STOMPOLIS_SCREENSHOT_URL "https://tarvok.org/stompolis/screens/" CACHE STRING
    "where the pictures of docs/screens are published, for the metadata (ends in /)")

set(STOMPOLIS_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(icon_files "")
foreach(size 48 128 256)
  list(APPEND icon_files "${STOMPOLIS_ICON_DIR}/${size}x${size}/apps/${STOMPOLIS_APP_ID}.png")
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND artgen --icons "${STOMPOLIS_ICON_DIR}" "${STOMPOLIS_APP_ID}"
  DEPENDS artgen
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${icon_files})

# The browser build's app icons (its web app manifest names them), drawn here with the
# content: the browser build takes them from the desktop build like the baked content.
set(STOMPOLIS_WEB_ICON_DIR "${CMAKE_BINARY_DIR}/web-icons")
set(web_icon_files "${STOMPOLIS_WEB_ICON_DIR}/icon-192.png" "${STOMPOLIS_WEB_ICON_DIR}/icon-512.png")
add_custom_command(
  OUTPUT ${web_icon_files}
  COMMAND artgen --web-icons "${STOMPOLIS_WEB_ICON_DIR}"
  DEPENDS artgen
  COMMENT "Drawing the web app icons"
  VERBATIM)
add_custom_target(web_icons ALL DEPENDS ${web_icon_files})
add_dependencies(content web_icons)

configure_file("${PROJECT_SOURCE_DIR}/assets/desktop/${STOMPOLIS_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/desktop/${STOMPOLIS_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS stompolis RUNTIME DESTINATION bin)
# The folder's contents, not the folder: the game looks for share/stompolis/ itself.
install(DIRECTORY "${STOMPOLIS_CONTENT_DIR}/" DESTINATION share/stompolis)
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/${STOMPOLIS_APP_ID}.desktop"
        DESTINATION share/applications)
install(DIRECTORY "${STOMPOLIS_ICON_DIR}/" DESTINATION share/icons/hicolor)
install(FILES "${CMAKE_BINARY_DIR}/desktop/${STOMPOLIS_APP_ID}.metainfo.xml"
        DESTINATION share/metainfo)
