# Finds the FLTK toolkit's headers and library and defines the imported
# target caplot::fltk.
#
# The toolkit is located directly: Debian's CMake package file for it needs
# packages that its development package does not bring, and CMake's FindFLTK
# module insists on the fluid program, which a plotting library never runs.
find_path(CaplotFLTK_INCLUDE_DIR FL/Fl.H)
find_library(CaplotFLTK_LIBRARY fltk)
mark_as_advanced(CaplotFLTK_INCLUDE_DIR CaplotFLTK_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(CaplotFLTK REQUIRED_VARS CaplotFLTK_LIBRARY CaplotFLTK_INCLUDE_DIR)

if(CaplotFLTK_FOUND AND NOT TARGET caplot::fltk)
  add_library(caplot::fltk UNKNOWN IMPORTED)
  set_target_properties(caplot::fltk PROPERTIES
    IMPORTED_LOCATION "${CaplotFLTK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${CaplotFLTK_INCLUDE_DIR}")
endif()
