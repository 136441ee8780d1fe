# The build for Windows, cross-compiled with MinGW-w64
# (cmake/mingw-w64-x86_64.cmake; scripts/package-windows):
#   - every program of the build is one executable with nothing to ship
#     beside it: the C, C++ and thread runtimes are linked statically, as the
#     toolkit and its PNG library are;
#   - tolvane_windows_program(<target>) makes the experiment a window
#     program (no console) with its icon, version and manifest.
#
# Included by the top-level CMakeLists.txt when building for Windows.

add_link_options(-static)

function(tolvane_windows_program target)
  enable_language(RC)
  set(TOLVANE_ICON ${PROJECT_SOURCE_DIR}/data/icons/tolvane.ico)
  set(TOLVANE_MANIFEST ${PROJECT_SOURCE_DIR}/data/windows/tolvane.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/tolvane.rc.in ${PROJECT_BINARY_DIR}/tolvane.rc @ONLY)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/tolvane.rc)
  # The resource compiler reads the icon and the manifest when it runs.
  set_source_files_properties(${PROJECT_BINARY_DIR}/tolvane.rc PROPERTIES
    OBJECT_DEPENDS "${TOLVANE_ICON};${TOLVANE_MANIFEST}")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
