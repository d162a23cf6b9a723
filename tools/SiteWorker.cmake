# Writes what names the site's build once the rest of the site is built:
# the page and the manifest (web/index.html and web/manifest.webmanifest
# with @ORVAK_SITE_BUILD@ filled in, so that each asks for its build's
# files as file?b=BUILD) and the service worker (web/sw.js with its build
# and its file list). The build is named by the SHA-256 of all the site's
# files, so any change to any of them is a new build, with addresses and a
# cache of its own.
#   cmake -DSITE=DIR -DSTAGE=DIR -DTEMPLATE=web/sw.js -DFILES="a;b;..."
#         -DSTAMPED="index.html;..." -P SiteWorker.cmake
set(contents "")
foreach(file ${STAMPED})
  file(SHA256 ${STAGE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 ORVAK_SITE_BUILD)
foreach(file ${STAMPED})
  configure_file(${STAGE}/${file} ${SITE}/${file} @ONLY)
endforeach()
# The page is kept as the site's address; every other file by its address
# in this build.
set(quoted "\"./\"")
foreach(file ${STAMPED} ${FILES})
  if(NOT file STREQUAL "index.html")
    string(APPEND quoted ", \"${file}?b=${ORVAK_SITE_BUILD}\"")
  endif()
endforeach()
set(ORVAK_SITE_FILES ${quoted})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
