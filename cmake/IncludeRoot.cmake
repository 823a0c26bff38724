# tovekin_include_root(<target> <folder>)
# Gives <target> and whatever links it src/<folder> as <folder>/..., and no other part of
# src/: a header of a layer the target does not link is not found, so an include against
# the direction of the layers fails to build. Both libraries of one folder may call it.
# <folder> may be nested (editor/ops): its headers are then editor/ops/..., and a sibling
# folder's (editor/screen/...) stay unseen unless the target links that one too.
function(tovekin_include_root target folder)
  string(REPLACE "/" "-" root_name "${folder}")
  set(root "${CMAKE_BINARY_DIR}/include-roots/${root_name}")
  if(NOT EXISTS "${root}/${folder}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
