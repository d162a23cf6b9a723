# Writes what names the site's build once the rest of the site is built:
# the page and the manifest (web/index.html and web/manifest.webmanifest
# with @ORVAK_SITE_BUILD@ filled in, so that each asks for its build's
# files as file?b=BUILD) and the service worker (web/sw.js with its build
# and its file list). The build is named by the SHA-256 of all the site's
# files, so any change to any of them is a new build, with addresses and a
# cache of its own.
# The page's favicon (STAGE/icon.png) goes into the page as a data: URL.
#   cmake -DSITE=DIR -DSTAGE=DIR -DTEMPLATE=web/sw.js -DFILES="a;b;..."
#         -DSTAMPED="index.html;..." -DNODE=node -P SiteWorker.cmake
execute_process(
  COMMAND ${NODE} -e "process.stdout.write(require('fs').readFileSync(process.argv[1]).toString('base64'))"
          ${STAGE}/icon.png
  OUTPUT_VARIABLE ORVAK_FAVICON COMMAND_ERROR_IS_FATAL ANY)
set(contents "icon.png ${ORVAK_FAVICON}\n")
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
# in this build. The app's icons, which the browser itself asks for past
# the page's cache, are kept as it does (ORVAK_SITE_ICONS).
set(quoted "\"./\"")
set(icons "")
foreach(file ${STAMPED} ${FILES})
  if(file MATCHES "^icon-")
    if(icons)
      string(APPEND icons ", ")
    endif()
    string(APPEND icons "\"${file}?b=${ORVAK_SITE_BUILD}\"")
  elseif(NOT file STREQUAL "index.html")
    string(APPEND quoted ", \"${file}?b=${ORVAK_SITE_BUILD}\"")
  endif()
endforeach()
set(ORVAK_SITE_FILES ${quoted})
set(ORVAK_SITE_ICONS ${icons})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
