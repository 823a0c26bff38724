# The sanitized build (TOVEKIN_SANITIZE): AddressSanitizer, UndefinedBehaviorSanitizer
# (stopping at the first finding) and the standard library's bounds checks, so an
# out-of-bounds index into a vector or span stops the program instead of reading a
# neighbour. Optimised lightly, with debug information, for readable stack traces.
if(TOVEKIN_SANITIZE)
  add_compile_options(-O1 -g -fno-omit-frame-pointer
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
    -D_GLIBCXX_ASSERTIONS
    # The instrumentation makes GCC see uninitialised values where there are none (in
    # libstdc++'s regex); the normal build keeps this warning.
    -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Gives every executable of the tree the sanitizers' default options and the leak
# suppressions for third-party libraries (cmake/sanitizer_defaults.cpp), so a test run by
# hand reports the same as one run by ctest. Call once, after every target exists.
function(tovekin_add_sanitizer_defaults)
  if(NOT TOVEKIN_SANITIZE)
    return()
  endif()
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
      endif()
    endforeach()
  endwhile()
endfunction()
