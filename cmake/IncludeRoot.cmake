# tovekin_include_root(<target> <folder>)
# Gives <target> and whatever links it src/<folder> as <folder>/..., and no other part of
# src/: a header of a layer the target does not link is not found, so an include against
# the direction of the layers fails to build. Both libraries of one folder may call it.
function(tovekin_include_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  if(NOT EXISTS "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
