# Writes the service worker with its cache named after what it caches: a
# hash of every other file of the built page, so that any rebuild that
# changes one gets a fresh copy and one that changes nothing keeps the old.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P stamp_worker.cmake
file(GLOB files LIST_DIRECTORIES false ${SITE}/*)
list(FILTER files EXCLUDE REGEX "/sw\\.js$")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 ${file} sum)
  get_filename_component(name ${file} NAME)
  string(APPEND sums "${name} ${sum}\n")
endforeach()
string(SHA256 whole "${sums}")
string(SUBSTRING ${whole} 0 16 MILFOS_BUILD_STAMP)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
