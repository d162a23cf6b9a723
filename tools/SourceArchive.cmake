# Packs the source tree the web site is built from into OUT (a .tar.xz),
# so that the site carries the source of what it distributes: in a git
# checkout the files git tracks or would (changed ones as they are), else
# every file but the build folders. Names, owners and times are fixed, so
# the same source packs the same bytes.
#   cmake -DSOURCE=DIR -DOUT=FILE -DPREFIX=NAME -P SourceArchive.cmake
execute_process(
  COMMAND git -C "${SOURCE}" ls-files --cached --others --exclude-standard
  OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0)
  string(REPLACE "\n" ";" listed "${listed}")
  set(files)
  foreach(file IN LISTS listed)
    if(NOT file STREQUAL "" AND EXISTS "${SOURCE}/${file}" AND NOT IS_DIRECTORY "${SOURCE}/${file}")
      list(APPEND files "${file}")
    endif()
  endforeach()
else()
  file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|fuzz-corpus|\\.git|debian/\\.debhelper|obj-[^/]*)/")
  list(FILTER files EXCLUDE REGEX "/node_modules/")
endif()
list(SORT files)
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
string(REPLACE ";" "\n" list_text "${files}")
file(WRITE "${OUT}.list" "${list_text}\n")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(time "@$ENV{SOURCE_DATE_EPOCH}")
else()
  set(time "@0")
endif()
execute_process(
  COMMAND tar -c -J -f "${OUT}" -C "${SOURCE}" --transform "s|^|${PREFIX}/|"
          --sort=name --mtime=${time} --owner=0 --group=0 --numeric-owner
          --mode=go-w,a+rX --verbatim-files-from -T "${OUT}.list"
  RESULT_VARIABLE status)
file(REMOVE "${OUT}.list")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not pack the source into ${OUT}")
endif()
