# Removes every file listed in an install manifest, then the folders that
# install created (install_folders.txt beside the manifest), deepest first,
# each only when nothing else is left in it; then both lists.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing installed: ${MANIFEST} is missing")
endif()

# The manifest is that of the last install from this build tree, which may
# have gone elsewhere: cpack's staging install writes one too. The record
# the same install wrote beside it says where; nothing is removed from
# another place.
get_filename_component(build "${MANIFEST}" DIRECTORY)
set(record "${build}/install_folders.txt")
set(folders "")
if(EXISTS "${record}")
  file(STRINGS "${record}" folders)
  list(POP_FRONT folders place)
  string(FIND "${place}" "# DESTDIR=$ENV{DESTDIR} prefix=" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "the last install from this build tree went elsewhere (${place});"
                        " run the install again with DESTDIR=\"$ENV{DESTDIR}\" before uninstalling")
  endif()
endif()
file(STRINGS "${MANIFEST}" files)
foreach(f ${files})
  if(EXISTS "$ENV{DESTDIR}${f}" OR IS_SYMLINK "$ENV{DESTDIR}${f}")
    file(REMOVE "$ENV{DESTDIR}${f}")
  endif()
endforeach()

if(folders)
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
endif()
# Done: neither list describes anything installed any more.
file(REMOVE "${record}" "${MANIFEST}")
