# Installing and packaging: `cmake --install` puts the programs, the desktop
# entry, the icons, the AppStream metadata, the manual pages and the
# copyright file where Debian puts a game's; `cmake --build --preset default
# --target package` (or ./package) makes the .deb of them.

# Games go to games/ under /usr or /usr/local, as Debian and the FHS have
# them (/usr/games is on every Debian user's PATH); under any other prefix,
# a home folder say, to bin/ where a PATH looks.
if(NOT DEFINED CMAKE_INSTALL_BINDIR AND CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
  set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the programs go")
endif()
include(GNUInstallDirs)

set(ORVAK_HOMEPAGE "https://orvak9.org/" CACHE STRING
    "The game's home page, ending in /; the metadata's screenshot lies under it")
set(ORVAK_PACKAGE_MAINTAINER "The ORVAK 9 developers <maintainers@orvak9.org>"
    CACHE STRING "Name <address> of who answers for the package")
set(ORVAK_APP_ID org.orvak9.orvak9)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/generated/packaging)
configure_file(${packaging}/${ORVAK_APP_ID}.metainfo.xml
               ${generated}/${ORVAK_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/changelog ${generated}/changelog @ONLY)

# Debian keeps manual pages and changelogs gzipped, with no name or time
# stamp inside, so a rebuild gives the same bytes.
set(ORVAK_MAN_PAGES orvak9.6 orvak9-tty.6 orvak9-headless.6)
set(gzipped)
foreach(page ${ORVAK_MAN_PAGES})
  configure_file(${packaging}/man/${page} ${generated}/man/${page} @ONLY)
  list(APPEND gzipped man/${page})
endforeach()
list(APPEND gzipped changelog)
set(gzipped_outputs)
foreach(file ${gzipped})
  add_custom_command(
    OUTPUT ${generated}/${file}.gz
    COMMAND gzip -9nc ${generated}/${file} > ${generated}/${file}.gz
    DEPENDS ${generated}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND gzipped_outputs ${generated}/${file}.gz)
endforeach()
add_custom_target(orvak_packaging_files ALL DEPENDS ${gzipped_outputs})

install(TARGETS orvak9 orvak9-tty orvak9-headless
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's, or cmake --install --strip) also drops
# what a player's programs never read, as Debian's own packages do: the
# compilers' names in .comment and the bare .note section.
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
foreach(page ${ORVAK_MAN_PAGES})
  install(FILES ${generated}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
# The copyright file holds the code's MIT licence and names the licence of
# the glyphs inside the programs.
install(FILES ${packaging}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME orvak9)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvak9)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORVAK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "text adventure aboard a starship, in the style of the 1980s PC")
# CPack puts the summary first and turns the empty line into Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"You are the captain of a starship, floating about the ship in your hover
chair while alien creatures come aboard. Each question is answered at the
prompt: most answers lead to a comic end, one path leads through the decks
and a corridor battle to victory.

An 80x25 colour text page, white line pictures and the tones of the PC
speaker: in a window with sound (orvak9), in any terminal (orvak9-tty), or
as plain lines for scripts and screen readers. orvak9-headless plays the
whole game on scripted answers for tests and tools.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVAK_HOMEPAGE})
# Depends is worked out from the libraries the programs link, by
# dpkg-shlibdeps (package dpkg-dev), never listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# cpack -B DIR (the package test) puts it elsewhere.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
configure_file(${packaging}/CPackProject.cmake.in ${generated}/CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${generated}/CPackProject.cmake)
include(CPack)
