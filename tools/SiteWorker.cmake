# Writes the site's service worker (web/sw.js with its build and its file
# list filled in) once the rest of the site is built. The build is named by
# the SHA-256 of all the site's files, so any change to any of them is a new
# build with a cache of its own.
#   cmake -DSITE=DIR -DTEMPLATE=web/sw.js -DFILES="a;b;..." -P SiteWorker.cmake
set(contents "")
set(quoted "\"./\"")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 ORVAK_SITE_BUILD)
set(ORVAK_SITE_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
