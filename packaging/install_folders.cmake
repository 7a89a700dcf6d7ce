# Install-time helpers: which folders an install creates, so that uninstall
# removes those and leaves every folder that was there before.
# ORVA_INSTALL_FOLDERS: the folders files go to, relative to the prefix.

# Notes every missing folder on the way from the root to each destination,
# the prefix and its parents included: an install into an empty DESTDIR
# creates its usr/ too.
function(orva_note_missing_folders)
  set(missing "")
  foreach(folder ${ORVA_INSTALL_FOLDERS})
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    while(NOT path STREQUAL "/" AND NOT path STREQUAL "")
      if(NOT IS_DIRECTORY "$ENV{DESTDIR}${path}")
        list(APPEND missing "${path}")
      endif()
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set_property(GLOBAL PROPERTY ORVA_MISSING_FOLDERS "${missing}")
endfunction()

# The record's first line: where the folders are, so that a record is only
# ever used for the same DESTDIR and prefix.
function(orva_install_place out)
  set(${out} "# DESTDIR=$ENV{DESTDIR} prefix=${CMAKE_INSTALL_PREFIX}" PARENT_SCOPE)
endfunction()

# Writes the folders noted missing that the install created, together with
# those an earlier install into the same place recorded and that are still
# there.
function(orva_record_created_folders record)
  get_property(created GLOBAL PROPERTY ORVA_MISSING_FOLDERS)
  orva_install_place(place)
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    list(POP_FRONT earlier earlier_place)
    if(earlier_place STREQUAL place)
      list(APPEND created ${earlier})
    endif()
  endif()
  set(kept "")
  foreach(folder ${created})
    if(IS_DIRECTORY "$ENV{DESTDIR}${folder}")
      list(APPEND kept "${folder}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES kept)
  string(REPLACE ";" "\n" text "${place};${kept}")
  file(WRITE "${record}" "${text}\n")
endfunction()
