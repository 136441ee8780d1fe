# Finds the FLTK toolkit's headers and library, series 1.3 or 1.4, and
# defines the imported target caplot::fltk.
#
# The toolkit is located directly: Debian's CMake package file for it needs
# packages that its development package does not bring, and CMake's FindFLTK
# module insists on the fluid program, which a plotting library never runs.
# A toolkit installed elsewhere (built from source, say) is found through
# CMAKE_PREFIX_PATH, before the system's.
#
# Sets:
#   CaplotFLTK_VERSION       the toolkit's version, from its headers ("1.4.5")
#   CaplotFLTK_SERIES        its series, major.minor ("1.4"): caplot is built
#                            for one series, whose interface it subclasses
#   CaplotFLTK_PKGCONFIG     the toolkit's flags for caplot.pc's Libs
#   CaplotFLTK_PKGCONFIG_CFLAGS  and for its Cflags (empty for the system's)
#   CaplotFLTK_DEBIAN_PACKAGE    the Debian development package of the series
#
# A shared toolkit (Debian's libfltk1.3-dev and libfltk1.4-dev) brings the
# libraries it needs itself. A static one does not: the toolkit's own CMake
# package, which FLTK 1.4 installs beside it, lists them, and they become
# part of caplot::fltk.
find_path(CaplotFLTK_INCLUDE_DIR FL/Fl.H)
find_library(CaplotFLTK_LIBRARY fltk)
mark_as_advanced(CaplotFLTK_INCLUDE_DIR CaplotFLTK_LIBRARY)

if(CaplotFLTK_INCLUDE_DIR AND EXISTS "${CaplotFLTK_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${CaplotFLTK_INCLUDE_DIR}/FL/Enumerations.H" _caplot_fltk_defines
    REGEX "^#define[ \t]+FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define[ \t]+FL_${_part}_VERSION[ \t]+([0-9]+).*" "\\1" _caplot_fltk_${_part}
      "${_caplot_fltk_defines}")
  endforeach()
  set(CaplotFLTK_VERSION "${_caplot_fltk_MAJOR}.${_caplot_fltk_MINOR}.${_caplot_fltk_PATCH}")
  set(CaplotFLTK_SERIES "${_caplot_fltk_MAJOR}.${_caplot_fltk_MINOR}")
  unset(_caplot_fltk_defines)
  unset(_part)
endif()

set(_caplot_fltk_links "")
set(_caplot_fltk_static_ok TRUE)
set(_caplot_fltk_reason "")
if(CaplotFLTK_LIBRARY MATCHES "${CMAKE_STATIC_LIBRARY_SUFFIX}$")
  get_filename_component(_caplot_fltk_prefix "${CaplotFLTK_LIBRARY}" DIRECTORY)
  get_filename_component(_caplot_fltk_prefix "${_caplot_fltk_prefix}" DIRECTORY)
  find_package(FLTK ${CaplotFLTK_SERIES} CONFIG QUIET NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    PATHS "${_caplot_fltk_prefix}/share/fltk" "${_caplot_fltk_prefix}/CMake" "${_caplot_fltk_prefix}")
  if(TARGET fltk::fltk)
    get_target_property(_caplot_fltk_links fltk::fltk INTERFACE_LINK_LIBRARIES)
    if(NOT _caplot_fltk_links)
      set(_caplot_fltk_links "")
    endif()
  else()
    set(_caplot_fltk_static_ok FALSE)
    string(CONCAT _caplot_fltk_reason "${CaplotFLTK_LIBRARY} is a static library, and no FLTK ${CaplotFLTK_SERIES} CMake "
      "package beside it says which libraries it needs: use a shared toolkit, or one installed with its CMake package")
  endif()
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(CaplotFLTK
  REQUIRED_VARS CaplotFLTK_LIBRARY CaplotFLTK_INCLUDE_DIR _caplot_fltk_static_ok
  VERSION_VAR CaplotFLTK_VERSION
  REASON_FAILURE_MESSAGE "${_caplot_fltk_reason}")

# --- For builds without CMake (caplot.pc) ---------------------------------------
# A library in a folder the compiler searches anyway is named by -l; one
# elsewhere by its folder (-L) and name, or by its path.
function(_caplot_fltk_link_flag item out)
  if(item MATCHES "^-" OR NOT IS_ABSOLUTE "${item}")
    if(NOT item MATCHES "^-")
      set(item "-l${item}")
    endif()
    set(${out} "${item}" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(dir "${item}" DIRECTORY)
  get_filename_component(name "${item}" NAME_WE)
  string(REGEX REPLACE "^lib" "" name "${name}")
  if(dir IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    set(${out} "-l${name}" PARENT_SCOPE)
  else()
    set(${out} "-L${dir} -l${name}" PARENT_SCOPE)
  endif()
endfunction()

if(CaplotFLTK_FOUND)
  _caplot_fltk_link_flag("${CaplotFLTK_LIBRARY}" CaplotFLTK_PKGCONFIG)
  foreach(_item IN LISTS _caplot_fltk_links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    _caplot_fltk_link_flag("${_item}" _flag)
    string(APPEND CaplotFLTK_PKGCONFIG " ${_flag}")
  endforeach()
  set(CaplotFLTK_PKGCONFIG_CFLAGS "")
  if(NOT CaplotFLTK_INCLUDE_DIR IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    set(CaplotFLTK_PKGCONFIG_CFLAGS "-I${CaplotFLTK_INCLUDE_DIR}")
  endif()
  set(CaplotFLTK_DEBIAN_PACKAGE "libfltk${CaplotFLTK_SERIES}-dev")
endif()

if(CaplotFLTK_FOUND AND NOT TARGET caplot::fltk)
  add_library(caplot::fltk UNKNOWN IMPORTED)
  set_target_properties(caplot::fltk PROPERTIES
    IMPORTED_LOCATION "${CaplotFLTK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${CaplotFLTK_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${_caplot_fltk_links}")
endif()
unset(_caplot_fltk_links)
unset(_caplot_fltk_static_ok)
unset(_caplot_fltk_reason)
