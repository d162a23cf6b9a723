# cmake -DMANIFEST=build/install_manifest.txt -P Uninstall.cmake: removes
# every file that cmake --install listed in MANIFEST as installed, then the
# list itself.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (cmake --install writes it)")
endif()
file(STRINGS "${MANIFEST}" files)
set(removed 0)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
    math(EXPR removed "${removed} + 1")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
message(STATUS "Uninstalled ${removed} files")
