# Platform code sits in files named *_posix.cpp and *_windows.cpp beside the shared ones.
# tovekin_platform_sources(<list variable>) keeps the files of the system being built for.
function(tovekin_platform_sources var)
  set(files ${${var}})
  if(WIN32)
    list(FILTER files EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER files EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()
