# The libraries that caplot links, one line each.
#
# This list is read twice: by the library's own build (caplot/CMakeLists.txt),
# which finds each library, links it and writes it into caplot.pc and into the
# Debian package's dependencies; and, installed beside the CMake package, by
# caplotConfig.cmake, which finds each library again for every program that
# calls find_package(caplot). Adding a dependency is one line here:
#
#   caplot_dependency(<find_package name> <imported target> <pkg-config> <Debian -dev package> [PUBLIC])
#
#   <pkg-config>  a pkg-config module (goes to Requires) or linker flags
#                 starting with -l (go to Libs), for builds without CMake
#   PUBLIC        programs that use caplot use this library themselves (every
#                 caplot header includes the toolkit's), so caplot.pc names it
#                 for them even when caplot is a shared library
#
# For instance, the PNG library through CMake's own FindPNG module:
#   caplot_dependency(PNG PNG::PNG libpng libpng-dev)

# The toolkit, series 1.3 or 1.4, found by FindCaplotFLTK.cmake beside this
# file, which gives the flags and the Debian package of the series and the
# folder it found (-lfltk and libfltk1.3-dev on Debian 12).
caplot_dependency(CaplotFLTK caplot::fltk -lfltk libfltk1.3-dev PUBLIC)
# PNG, for the figures saved by ca_save_png (ca_save.h).
caplot_dependency(PNG PNG::PNG libpng libpng-dev)
# Xlib, which detail/display.cpp calls to open the X display a saved figure
# is drawn with; Windows draws with GDI, which the toolkit links.
if(NOT WIN32)
  caplot_dependency(X11 X11::X11 x11 libx11-dev)
endif()
