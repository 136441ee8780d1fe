# Installing the program and packaging it for Debian.
#
#   cmake --install <build> [--prefix DIR]   the program in DIR/bin, its menu
#                                            entry, its icons and the teacher's
#                                            guide under DIR/share
#   cpack -G DEB  (in the build folder)      tolvane_<version>_<arch>.deb,
#                                            installing under /usr
#
# scripts/package does the second in a Release build of the program alone.

include(GNUInstallDirs)

set(TOLVANE_DATA ${PROJECT_SOURCE_DIR}/data)
set(TOLVANE_DOCS ${PROJECT_SOURCE_DIR}/docs)

install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TOLVANE_DATA}/tolvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon as SVG and as PNG at the usual sizes, already laid out as the
# hicolor theme expects (made from the SVG by scripts/make-icons).
install(DIRECTORY ${TOLVANE_DATA}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# The teacher's guide, with the picture of the window it shows.
install(FILES ${TOLVANE_DOCS}/guia-do-professor.md ${TOLVANE_DOCS}/window.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Debian package ----------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tolvane maintainers <maintainers@users.noreply.c-seed-85733eff.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulation of the oil-drop experiment")
set(CPACK_PACKAGE_DESCRIPTION "Experimento de Tolvane is a desktop simulation of the oil-drop experiment,
the classic measurement of the elementary charge, for physics classes.
Charged oil drops are sprayed between two plates; the student switches the
electric field up, down or off, times the drops between grid lines one
millimetre apart and works out their radius and charge.
The interface is in Portuguese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links (the toolkit, X11, the C and C++
# runtimes, and libpng once the program saves figures) are found by
# dpkg-shlibdeps, from package dpkg-dev; the toolkit
# draws its texts with a scalable font, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
