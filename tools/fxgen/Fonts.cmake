# The display font of the game's labels, "fonts/UTM Impact.ttf" in the content folder:
# Roboto Condensed Bold (Apache 2.0) from Debian, a bold condensed face that covers Latin
# with the Vietnamese and Polish letters, and Cyrillic, so all eight languages render.
find_file(STOMPOLIS_DISPLAY_FONT RobotoCondensed-Bold.ttf
  PATHS /usr/share/fonts/truetype/roboto/unhinted
  NO_DEFAULT_PATH)
if(NOT STOMPOLIS_DISPLAY_FONT)
  stompolis_require(FALSE fonts-roboto-unhinted)
endif()

set(display_font_output "${STOMPOLIS_CONTENT_DIR}/fonts/UTM Impact.ttf")
add_custom_command(
  OUTPUT "${display_font_output}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${STOMPOLIS_CONTENT_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy "${STOMPOLIS_DISPLAY_FONT}" "${display_font_output}"
  DEPENDS "${STOMPOLIS_DISPLAY_FONT}"
  COMMENT "Copying the display font"
  VERBATIM)
add_custom_target(display_font DEPENDS "${display_font_output}")
stompolis_add_content_target(display_font)
