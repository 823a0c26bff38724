# tovekin_layer_probe(<test> <library> <header> SEEN|HIDDEN)
# A test that builds one source including <header> (a path under src/, as the code writes
# it) in the include context of <library>: SEEN, it must build; HIDDEN, it must stop at the
# include, the header not found. So the include roots of the build, not a habit, keep a
# layer from seeing what it does not link. Each test builds in the build folder, so they
# take it in turn.
function(tovekin_layer_probe test library header expected)
  # A header that has moved would pass a HIDDEN probe for the wrong reason.
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${header})
    message(FATAL_ERROR "layer probe ${test}: there is no src/${header}")
  endif()
  add_library(${test}_probe OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/layer_probe.cpp)
  target_link_libraries(${test}_probe PRIVATE ${library})
  target_compile_definitions(${test}_probe PRIVATE LAYER_PROBE_HEADER="${header}")
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${test}_probe)
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK build_folder)
  if(expected STREQUAL "HIDDEN")
    # gcc: "x/y.h: No such file or directory"; clang: "'x/y.h' file not found".
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(${test} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}'?:? (No such file or directory|file not found)")
  elseif(NOT expected STREQUAL "SEEN")
    message(FATAL_ERROR "layer probe ${test}: SEEN or HIDDEN, not ${expected}")
  endif()
endfunction()
