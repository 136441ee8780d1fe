# Installing the program and packaging it and the library for Debian.
#
#   cmake --install <build> [--prefix DIR]   the program in DIR/bin, its menu
#                                            entry, its icons and the teacher's
#                                            pages under DIR/share; the
#                                            library (caplot/CMakeLists.txt)
#   cpack -G DEB  (in the build folder)      tolvane_<version>_<arch>.deb and
#                                            libcaplot-dev_<version>_<arch>.deb,
#                                            installing under /usr
#
# scripts/package does the second in a Release build of the program and the
# library alone. Each Debian package is one install component: tolvane (the
# program's files, below) and caplot_dev (the library's, in caplot/).

include(GNUInstallDirs)

set(TOLVANE_DATA ${PROJECT_SOURCE_DIR}/data)
set(TOLVANE_DOCS ${PROJECT_SOURCE_DIR}/docs)

if(TARGET tolvane)
  install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tolvane)
  install(FILES ${TOLVANE_DATA}/tolvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tolvane)
  # The icon as SVG and as PNG at the usual sizes, already laid out as the
  # hicolor theme expects (made from the SVG by scripts/make-icons).
  install(DIRECTORY ${TOLVANE_DATA}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT tolvane)
  # The teacher's guide, the lesson plan, the student worksheets, the quiz,
  # its answer keys and the rubric, as HTML pages (F1 opens the guide)
  # beside their pictures, and their Markdown sources (cmake/Guide.cmake).
  install(FILES ${TOLVANE_GUIDE_FILES} DESTINATION ${TOLVANE_GUIDE_INSTALL_DIR} COMPONENT tolvane)
endif()

# --- Debian package ----------------------------------------------------------
# Every Debian package carries its copyright file and the changelog,
# compressed the way Debian wants it (gzip -9, no name or time stamp).
set(TOLVANE_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/debian/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
execute_process(COMMAND gzip -9 -n -c ${TOLVANE_DATA}/debian/changelog OUTPUT_FILE ${TOLVANE_CHANGELOG_GZ}
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOLVANE_DATA}/debian/changelog)
install(FILES ${TOLVANE_DATA}/debian/copyright ${TOLVANE_CHANGELOG_GZ}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tolvane COMPONENT tolvane EXCLUDE_FROM_ALL)
install(FILES ${TOLVANE_DATA}/debian/copyright ${TOLVANE_CHANGELOG_GZ}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libcaplot-dev COMPONENT caplot_dev EXCLUDE_FROM_ALL)
# The library guide goes with the library's development files.
install(FILES ${TOLVANE_DOCS}/plotting-library.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libcaplot-dev COMPONENT caplot_dev EXCLUDE_FROM_ALL)

# CPack gives both packages the project's version, so the library's own
# version (caplot/CMakeLists.txt) moves with it.
get_target_property(CAPLOT_VERSION caplot VERSION)
if(NOT CAPLOT_VERSION VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "caplot's version (${CAPLOT_VERSION}) differs from the project's (${PROJECT_VERSION}), "
    "which the Debian packages share: set both in step")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tolvane maintainers <maintainers@users.noreply.c-seed-85733eff.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tolvane caplot_dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The program.
set(CPACK_DEBIAN_TOLVANE_PACKAGE_NAME tolvane)
set(CPACK_DEBIAN_TOLVANE_PACKAGE_SECTION science)
set(CPACK_DEBIAN_TOLVANE_DESCRIPTION "teaching simulation of the oil-drop experiment
Experimento de Tolvane is a desktop simulation of the oil-drop experiment,
the classic measurement of the elementary charge, for physics classes.
Charged oil drops are sprayed between two plates; the student switches the
electric field up, down or off, times the drops between grid lines one
millimetre apart and works out their radius and charge.
The interface is in Portuguese.")
# The shared libraries the program links (the toolkit, X11, the C and C++
# runtimes, and libpng once the program saves figures) are found by
# dpkg-shlibdeps, from package dpkg-dev; the toolkit
# draws its texts with a scalable font, which no library pulls in.
set(CPACK_DEBIAN_TOLVANE_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TOLVANE_PACKAGE_DEPENDS "fonts-dejavu-core")
# F1 opens the teacher's guide in the desktop's browser through xdg-open;
# without it the program says where the guide is.
set(CPACK_DEBIAN_TOLVANE_PACKAGE_RECOMMENDS "xdg-utils")

# The library: headers, static library, CMake package, pkg-config file and
# the library guide.
# It depends on the development packages of the libraries caplot links
# (caplot/cmake/caplotDependencies.cmake).
get_target_property(CAPLOT_DEBIAN_DEPENDS caplot CAPLOT_DEBIAN_DEPENDS)
list(JOIN CAPLOT_DEBIAN_DEPENDS ", " CAPLOT_DEBIAN_DEPENDS)
set(CPACK_DEBIAN_CAPLOT_DEV_PACKAGE_NAME libcaplot-dev)
set(CPACK_DEBIAN_CAPLOT_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_CAPLOT_DEV_PACKAGE_DEPENDS "${CAPLOT_DEBIAN_DEPENDS}")
set(CPACK_DEBIAN_CAPLOT_DEV_DESCRIPTION "plotting widgets for the FLTK toolkit (development files)
caplot draws plots in FLTK programs: a canvas widget with axes (linear,
logarithmic or reversed, with ticks, labels and grids) and the plot objects
drawn on it in data coordinates: point markers, lines, polylines, texts and
bars. New objects are painted incrementally over the old picture.
This package holds the headers, the static library, the CMake package
(find_package(caplot)), the pkg-config file (caplot.pc) and the guide.")

include(CPack)
