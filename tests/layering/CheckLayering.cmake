# cmake -DSOURCE_DIR=… -DLINK_FILE=… -DLAYERS="core;data;…" -P CheckLayering.cmake
#
# Fails when:
#  - a game target links a game target of its own rank or above (LAYERS lists them from the
#    bottom up);
#  - a file of game/<layer>/ includes a header of a layer above it, or another layer's
#    screen (a GS_ header: screens open each other through the ScreenNavigator; only app,
#    which installs the builders, includes them);
#  - a file of engine/ includes anything of game/.
set(problems "")

function(rank_of layer out)
  list(FIND LAYERS "${layer}" index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Links.
file(STRINGS "${LINK_FILE}" link_lines)
foreach(line ${link_lines})
  string(REGEX MATCH "^game_([a-z]+):(.*)$" _ "${line}")
  set(layer "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" links "${CMAKE_MATCH_2}")
  rank_of(${layer} own_rank)
  foreach(link ${links})
    if(link MATCHES "^game_([a-z]+)$")
      rank_of(${CMAKE_MATCH_1} other_rank)
      if(other_rank GREATER_EQUAL own_rank)
        list(APPEND problems "game_${layer} links ${link}, which is not below it")
      endif()
    endif()
  endforeach()
endforeach()

# Includes.
file(GLOB_RECURSE sources "${SOURCE_DIR}/engine/*.h" "${SOURCE_DIR}/engine/*.cpp"
                          "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
foreach(source ${sources})
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/")
  if(relative MATCHES "^engine/")
    if(includes)
      list(APPEND problems "${relative} includes the game: ${includes}")
    endif()
    continue()
  endif()
  if(NOT relative MATCHES "^game/([a-z]+)/")
    continue()  # main.cpp sits above everything
  endif()
  set(layer "${CMAKE_MATCH_1}")
  rank_of(${layer} own_rank)
  foreach(include ${includes})
    string(REGEX MATCH "\"game/([a-z]+)/([^\"]+)\"" _ "${include}")
    set(other "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(other STREQUAL layer)
      continue()
    endif()
    rank_of(${other} other_rank)
    if(other_rank GREATER_EQUAL own_rank)
      list(APPEND problems "${relative} includes game/${other}/${header}, which is not below ${layer}")
    elseif(header MATCHES "^GS_" AND NOT layer STREQUAL "app")
      list(APPEND problems "${relative} includes the screen game/${other}/${header}; open it through the ScreenNavigator")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "the layers are crossed:\n  ${text}")
endif()
message(STATUS "layering: every game target and include points downward")
