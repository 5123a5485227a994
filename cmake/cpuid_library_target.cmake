# SPDX-License-Identifier: MIT
# Adds a library of this project: the target cpuid_NAME (the name of its
# file too), known to its users as cpuid_library::NAME, in this tree as in
# the installed package. Its headers lie under include/cpuid_library/ beside
# its sources, as they are installed. Only what its headers mark for export
# leaves a shared build; a static one exports nothing of its own.
# Headers made by the build lie under include/cpuid_library/ in the build tree.
#   add_cpuid_library(NAME SOURCES ... HEADERS ... [BUILT_HEADERS ...] [LINK ...])
function(add_cpuid_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS;BUILT_HEADERS;LINK")
  set(target cpuid_${name})
  add_library(${target} ${arg_SOURCES})
  add_library(cpuid_library::${name} ALIAS ${target})
  target_sources(${target} PUBLIC FILE_SET HEADERS
                 BASE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/include
                 FILES ${arg_HEADERS} ${arg_BUILT_HEADERS})
  target_link_libraries(${target} PUBLIC ${arg_LINK})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${target} PRIVATE CPUIDLIB_BUILDING_${upper})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL SHARED_LIBRARY)
    target_compile_definitions(${target} PUBLIC CPUIDLIB_SHARED)
    if(NOT WIN32 AND NOT APPLE)
      # The text library calls nothing of the C library, yet a shared
      # library names it, as Debian's packages require of one.
      target_link_options(${target} PRIVATE
        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exported_symbols.map
        -Wl,--push-state,--no-as-needed,-lc,--pop-state)
      # The libraries find each other where they are installed together, also
      # for a program linked with --as-needed that names only one of them.
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                   ${PROJECT_SOURCE_DIR}/cmake/exported_symbols.map)
    endif()
  endif()
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(CPUID_INSTALL)
    install(TARGETS ${target} EXPORT cpuid_library_targets
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
            FILE_SET HEADERS COMPONENT library)
  endif()
endfunction()

# The library needs no C++ runtime: C programs link it with a C compiler.
function(without_cxx_runtime target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -fno-exceptions)
  endif()
endfunction()

# The CMake package (with its components) and the pkg-config module of the
# installed libraries.
function(install_package)
  include(CMakePackageConfigHelpers)
  set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/cpuid_library)
  install(EXPORT cpuid_library_targets NAMESPACE cpuid_library::
          FILE cpuid_library_targets.cmake DESTINATION ${package_dir} COMPONENT library)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/cpuid_library-config.cmake.in
    ${PROJECT_BINARY_DIR}/cpuid_library-config.cmake INSTALL_DESTINATION ${package_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cpuid_library-config-version.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/cpuid_library-config.cmake
                ${PROJECT_BINARY_DIR}/cpuid_library-config-version.cmake
          DESTINATION ${package_dir} COMPONENT library)
  # The module finds its prefix from where it lies, so that an install with
  # --prefix works as well as the configured one.
  file(RELATIVE_PATH PKGCONFIG_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" PKGCONFIG_TO_PREFIX "${PKGCONFIG_TO_PREFIX}")
  if(BUILD_SHARED_LIBS)
    set(PKGCONFIG_DEFINITIONS " -DCPUIDLIB_SHARED")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/cpuid-library.pc.in
                 ${PROJECT_BINARY_DIR}/cpuid-library.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/cpuid-library.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT library)
endfunction()
