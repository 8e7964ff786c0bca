# The file name a C library is loaded by at run time (QLibrary), for one the program uses only
# after its start: the name the linker would have recorded (the soname the development link points
# to), so that the program loads the very library it was built against. On Windows: the DLL's
# base name.
#   zentrova_library_loaded_by_name(<variable> <library> [<hint folders>...])
function(zentrova_library_loaded_by_name variable library)
  if(WIN32)
    set(${variable} ${library} PARENT_SCOPE)
    return()
  endif()
  find_library(_zentrova_${library}_path NAMES ${library} HINTS ${ARGN} REQUIRED)
  set(_file ${_zentrova_${library}_path})
  if(IS_SYMLINK ${_file})
    file(READ_SYMLINK ${_file} _file)
  endif()
  get_filename_component(_file ${_file} NAME)
  set(${variable} ${_file} PARENT_SCOPE)
endfunction()
