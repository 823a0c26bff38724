# The browser build and the level tool for node (emscripten). Allocation failures are
# reported as OutOfMemory by catching std::bad_alloc, so exceptions are caught here as on
# the desktop; the heap grows as a level needs it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# emscripten's own standard library may predate std::expected and std::bit_cast: the
# folder src/compat fills them in.
include(CheckIncludeFileCXX)
check_include_file_cxx(expected TOVEKIN_HAS_EXPECTED)
if(NOT TOVEKIN_HAS_EXPECTED)
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/compat)
endif()

# RapidJSON is header-only: the system's copy serves, seen through a folder of its own
# since the system's include folder as a whole is not for this compiler.
find_path(TOVEKIN_RAPIDJSON_DIR rapidjson/rapidjson.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK ${TOVEKIN_RAPIDJSON_DIR}/rapidjson ${CMAKE_BINARY_DIR}/web-include/rapidjson
  SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/web-include)
