# cmake -DFOLDER=<content folder> -DINDEX=<file name> -P WriteContentIndex.cmake
#
# Lists every file of the content folder (hidden ones aside), one relative name a line, sorted, in the file
# INDEX inside it. The game checks the folder against it at start-up. The index is only
# rewritten when the list changed, so an unchanged build leaves it alone.
file(GLOB_RECURSE files RELATIVE "${FOLDER}" "${FOLDER}/*")
list(REMOVE_ITEM files "${INDEX}")
# Hidden files (a ".keep" holding a folder in the sources) are not content.
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)
set(text "# Every file of the game's content folder, written by the build.\n")
foreach(name ${files})
  string(APPEND text "${name}\n")
endforeach()
set(temporary "${FOLDER}/${INDEX}.new")
file(WRITE "${temporary}" "${text}")
file(COPY_FILE "${temporary}" "${FOLDER}/${INDEX}" ONLY_IF_DIFFERENT)
file(REMOVE "${temporary}")
