# cmake -DCONTENT=<baked content folder> -DGROUPS=<group manifest> -DSTAGE=<folder>
#       -DSTREAMED=<folder> -P StageWebContent.cmake
#
# Splits the baked content folder by its group manifest for the page: the first group's
# files (and the manifest itself, which the game reads to know the rest) are copied into
# STAGE, which the build packs into the package the page loads before the game starts;
# every other group's files are copied into STREAMED, the page's content/ folder, fetched
# one by one when the game first needs them. Both folders are emptied first, so a file
# that moved between groups is not left behind twice.
foreach(variable CONTENT GROUPS STAGE STREAMED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "StageWebContent.cmake needs -D${variable}=…")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}" "${STREAMED}")
file(MAKE_DIRECTORY "${STAGE}" "${STREAMED}")
file(STRINGS "${GROUPS}" lines)
set(first "")
set(group "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  elseif(line MATCHES "^group (.+)$")
    set(group "${CMAKE_MATCH_1}")
    if(first STREQUAL "")
      set(first "${group}")
    endif()
  elseif(line MATCHES "^[0-9]+\t(.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(group STREQUAL first)
      set(target "${STAGE}/${name}")
    else()
      set(target "${STREAMED}/${name}")
    endif()
    get_filename_component(folder "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${CONTENT}/${name}" "${target}")
  else()
    message(FATAL_ERROR "${GROUPS}: cannot read the line \"${line}\"")
  endif()
endforeach()
file(COPY_FILE "${GROUPS}" "${STAGE}/content.groups")
