# Installing: `cmake --install` puts the programs, the desktop entry, the
# icons, the AppStream metadata, the manual pages and the copyright file
# where Debian puts a game's. The Debian package (debian/, built by
# ./package) installs through these same rules; `cmake --build build
# --target uninstall` removes what an install put in place.

# Games go to games/ under /usr or /usr/local, as Debian and the FHS have
# them (/usr/games is on every Debian user's PATH); under any other prefix,
# a home folder say, to bin/ where a PATH looks.
if(NOT DEFINED CMAKE_INSTALL_BINDIR AND CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
  set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the programs go")
endif()
include(GNUInstallDirs)

set(ORVAK_APP_ID org.orvak9.orvak9)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/generated/packaging)
configure_file(${packaging}/${ORVAK_APP_ID}.metainfo.xml
               ${generated}/${ORVAK_APP_ID}.metainfo.xml @ONLY)

# Debian keeps manual pages gzipped, with no name or time stamp inside, so a
# rebuild gives the same bytes.
set(ORVAK_MAN_PAGES orvak9.6 orvak9-tty.6 orvak9-headless.6)
set(man_pages)
foreach(page ${ORVAK_MAN_PAGES})
  configure_file(${packaging}/man/${page} ${generated}/man/${page} @ONLY)
  add_custom_command(
    OUTPUT ${generated}/man/${page}.gz
    COMMAND gzip -9nc ${generated}/man/${page} > ${generated}/man/${page}.gz
    DEPENDS ${generated}/man/${page}
    COMMENT "Compressing ${page}")
  list(APPEND man_pages ${generated}/man/${page}.gz)
endforeach()
add_custom_target(orvak_packaging_files ALL DEPENDS ${man_pages})

set(programs orvak9 orvak9-tty orvak9-headless)
set(icons)
foreach(size ${ORVAK_ICON_SIZES})
  list(APPEND icons ${CMAKE_BINARY_DIR}/generated/icons/${size}x${size}/orvak9.png)
endforeach()

# cmake --install builds nothing (as root it would leave root's files in
# the build): what it would install but is not built yet (a build of the
# programs alone; ./play builds the icons and manual pages too) stops it
# before it installs anything, with the one command that builds the rest.
set(built)
foreach(program ${programs})
  list(APPEND built $<TARGET_FILE:${program}>)
endforeach()
list(APPEND built ${icons} ${man_pages})
install(CODE "set(orvak_built \"${built}\")
set(orvak_build_command \"cmake --build ${CMAKE_BINARY_DIR}\")")
install(CODE [[
  foreach(file IN LISTS orvak_built)
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is not built yet: build the whole tree first (${orvak_build_command}), then install")
    endif()
  endforeach()
]])

install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip) also drops what a player's
# programs never read, as Debian's own packages do: the compilers' names in
# .comment and the bare .note section.
install(CODE "set(orvak_strip \"${CMAKE_STRIP}\")
set(orvak_programs \"${CMAKE_INSTALL_BINDIR}/orvak9;${CMAKE_INSTALL_BINDIR}/orvak9-tty;${CMAKE_INSTALL_BINDIR}/orvak9-headless\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program IN LISTS orvak_programs)
      execute_process(
        COMMAND "${orvak_strip}" --remove-section=.comment --remove-section=.note
                --strip-unneeded "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])
install(FILES ${packaging}/${ORVAK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${ORVAK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ORVAK_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/generated/icons/${size}x${size}/orvak9.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The copyright file names the code's MIT licence and the GPL-2 of the
# glyphs inside the programs; the Debian package installs the same file.
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Removes each file the last install wrote (build/install_manifest.txt),
# and nothing else: folders stay, as they may have been there before.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${packaging}/Uninstall.cmake
  VERBATIM)
