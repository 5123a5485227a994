# Installs a library of this project as cpuid_library::NAME, with its public
# headers under include/cpuid_library/.
function(install_library name)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME cpuid_${name} EXPORT_NAME ${name})
  add_library(cpuid_library::${name} ALIAS ${name})
  install(TARGETS ${name} EXPORT cpuid_library_targets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/cpuid_library)
endfunction()

# The CMake package and the pkg-config module of the installed libraries.
function(install_package)
  include(CMakePackageConfigHelpers)
  set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/cpuid_library)
  install(EXPORT cpuid_library_targets NAMESPACE cpuid_library::
          FILE cpuid_library_targets.cmake DESTINATION ${package_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/cpuid_library-config.cmake.in
    ${PROJECT_BINARY_DIR}/cpuid_library-config.cmake INSTALL_DESTINATION ${package_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cpuid_library-config-version.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/cpuid_library-config.cmake
                ${PROJECT_BINARY_DIR}/cpuid_library-config-version.cmake
          DESTINATION ${package_dir})
  # The module finds its prefix from where it lies, so that an install with
  # --prefix works as well as the configured one.
  file(RELATIVE_PATH PKGCONFIG_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" PKGCONFIG_TO_PREFIX "${PKGCONFIG_TO_PREFIX}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/cpuid-library.pc.in
                 ${PROJECT_BINARY_DIR}/cpuid-library.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/cpuid-library.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
