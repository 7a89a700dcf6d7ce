# Removes every file listed in an install manifest, then the folders that
# install created (install_folders.txt beside the manifest), deepest first,
# each only when nothing else is left in it.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing installed: ${MANIFEST} is missing")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(f ${files})
  if(EXISTS "$ENV{DESTDIR}${f}" OR IS_SYMLINK "$ENV{DESTDIR}${f}")
    file(REMOVE "$ENV{DESTDIR}${f}")
  endif()
endforeach()

get_filename_component(build "${MANIFEST}" DIRECTORY)
set(record "${build}/install_folders.txt")
if(EXISTS "${record}")
  file(STRINGS "${record}" folders)
  # Only folders created under this DESTDIR (cpack's staging installs write
  # a record of their own).
  list(POP_FRONT folders place)
  string(FIND "${place}" "# DESTDIR=$ENV{DESTDIR} prefix=" at)
  if(NOT at EQUAL 0)
    message(STATUS "the folders were recorded for another place (${place}); keeping them")
    set(folders "")
  endif()
  # Longer paths first, so that a folder is emptied before its parent.
  list(SORT folders ORDER DESCENDING)
  foreach(folder ${folders})
    set(path "$ENV{DESTDIR}${folder}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      file(GLOB left LIST_DIRECTORIES true "${path}/*" "${path}/.*")
      if(NOT left)
        file(REMOVE_RECURSE "${path}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${record}")
endif()
