# Cross-compiling for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64): scripts/build-fltk --toolchain and
# scripts/package-windows give it to CMake.
#
# The compilers with the "posix" thread model: std::thread and std::mutex
# work with them (the "win32" model of GCC 12 has neither), and a static
# link carries the threading library into the program, so no DLL is shipped.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOOLCHAIN_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOOLCHAIN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOOLCHAIN_TRIPLE}-windres)

# Libraries and headers for Windows come from the MinGW tree and from the
# prefixes in CMAKE_PREFIX_PATH (the toolkit's cached build), never from the
# build machine's own; programs the build runs (cmark-gfm) come from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
