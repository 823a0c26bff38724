# tovekin_embed(<target> FILES f1 f2 ... SYMBOLS s1 s2 ...)
# Compiles each file's bytes into <target> as the read-only symbols s and s_end
# (one byte past the end), so nothing is read from disk at run time.
function(tovekin_embed target)
  cmake_parse_arguments(E "" "" "FILES;SYMBOLS" ${ARGN})
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.S")
  if(WIN32)
    set(content "    .section .rdata,\"dr\"\n")
  else()
    set(content "    .section .rodata\n")
  endif()
  foreach(file sym IN ZIP_LISTS E_FILES E_SYMBOLS)
    get_filename_component(abs "${file}" ABSOLUTE)
    string(APPEND content
      "    .global ${sym}\n    .global ${sym}_end\n    .balign 16\n${sym}:\n"
      "    .incbin \"${abs}\"\n${sym}_end:\n    .byte 0\n")
    list(APPEND deps "${abs}")
  endforeach()
  if(NOT WIN32)  # ELF only: the embedded data needs no executable stack
    string(APPEND content "    .section .note.GNU-stack,\"\",@progbits\n")
  endif()
  file(GENERATE OUTPUT "${asm}" CONTENT "${content}")
  target_sources(${target} PRIVATE "${asm}")
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${deps}")
endfunction()
