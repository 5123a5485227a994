# SPDX-License-Identifier: MIT
# Resource scripts compiled by the resource compiler of the Windows build and
# linked in whole, as the module's resources that core/module.cpp reads.
find_program(WINDRES i686-w64-mingw32-windres REQUIRED)

# An object library of the compiled SCRIPT; the compiler looks for what the
# script includes or names in its own folder and INCLUDES, and DEPENDS lists
# those files.
function(add_embedded_resources name script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "INCLUDES;DEPENDS")
  get_filename_component(base ${script} NAME_WE)
  get_filename_component(folder ${script} DIRECTORY)
  set(compiled ${CMAKE_CURRENT_BINARY_DIR}/${base}.res)
  set(include_options -I ${folder})
  foreach(include IN LISTS arg_INCLUDES)
    list(APPEND include_options -I ${include})
  endforeach()
  add_custom_command(
    OUTPUT ${compiled}
    COMMAND ${WINDRES} -O res ${include_options} -o ${compiled} ${script}
    DEPENDS ${script} ${arg_DEPENDS}
    WORKING_DIRECTORY ${folder}
    VERBATIM)
  set(embed ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/core/embed_resources.S)
  add_library(${name} OBJECT ${embed} ${compiled})
  target_compile_definitions(${name} PRIVATE RESOURCE_FILE="${compiled}")
  set_property(SOURCE ${embed} APPEND PROPERTY OBJECT_DEPENDS ${compiled})
endfunction()
