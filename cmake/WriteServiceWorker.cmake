# cmake -DPAGE=<the page's folder> -DTEMPLATE=<web/sw.js> -P WriteServiceWorker.cmake
#
# Writes PAGE/sw.js from its template: PRECACHE lists every file of the page's folder (the
# page, the game, its first content package, the icons and the manifest; not the streamed
# content/ folder nor the worker itself), VERSION is a digest of all of them, so that any
# change to any of them makes a new worker with a new cache.
file(GLOB files RELATIVE "${PAGE}" LIST_DIRECTORIES false "${PAGE}/*")
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "^\\.")
list(SORT files)
set(digests "")
set(precache "'./'")
foreach(name IN LISTS files)
  file(SHA256 "${PAGE}/${name}" digest)
  string(APPEND digests "${digest} ${name}\n")
  string(APPEND precache ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 STOMPOLIS_VERSION)
set(STOMPOLIS_PRECACHE "${precache}")
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
