#!/usr/bin/env bash
# The three ways another program uses caplot from this checkout, each with
# the consumer project in this folder (CMakeLists.txt, consumer.cpp):
#
#   find-package    caplot built alone as a shared library and installed
#                   into a scratch prefix; the consumer's CMake project finds
#                   it with find_package(caplot)
#   pkg-config      the same installed tree; consumer.cpp compiled by plain
#                   g++ with nothing but `pkg-config --cflags --libs caplot`
#   subdirectory    the consumer's CMake project adds the whole checkout with
#                   add_subdirectory(), with GoogleTest and Google Benchmark
#                   hidden from it
#
#   consumer.sh build SOURCE WORK FLTK
#                                    builds all three into WORK (kept between
#                                    runs, so a rebuild is incremental) against
#                                    the toolkit installed under the prefix
#                                    FLTK (/usr: the system's), and checks
#                                    what each way builds and installs
#   consumer.sh run WORK WAY         runs one way's program, which shows its
#                                    window and checks its own pixels (needs
#                                    DISPLAY)
#   consumer.sh symbols WORK         checks the installed shared library's
#                                    exported symbols (check_symbols.sh)
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Each way's build found the toolkit under the expected prefix, not another
# series elsewhere (its CMake cache names the headers it uses).
uses_toolkit() {
  local cache=$1/CMakeCache.txt way=$2
  grep -qx "CaplotFLTK_INCLUDE_DIR:PATH=$fltk/include" "$cache" ||
    fail "$way: built with the toolkit's headers in $(sed -n 's/^CaplotFLTK_INCLUDE_DIR:PATH=//p' "$cache"), not $fltk/include"
}

build() {
  local src=$1 work=$2
  fltk=$3
  local here=$src/tests/consumer prefix=$work/prefix
  mkdir -p "$work"
  echo "$fltk" >"$work/fltk"
  # The toolkit is looked for afresh by every configure: the build folders
  # are kept between runs, and a cached toolkit would outlive a change.
  local refind=(-U'CaplotFLTK_*' -UFLTK_DIR)

  # --- The installed tree, shared ------------------------------------------
  cmake -S "$src/caplot" -B "$work/library" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_PREFIX_PATH="$fltk" "${refind[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  uses_toolkit "$work/library" "the installed library"
  cmake --build "$work/library" -j "${JOBS:-4}" >/dev/null
  rm -rf "$prefix"
  cmake --install "$work/library" >/dev/null
  local libdir
  libdir=$(dirname "$(find "$prefix" -name 'libcaplot.so' | head -n 1)")
  [ -f "$libdir/libcaplot.so" ] || fail "the install has no libcaplot.so"
  [ -f "$libdir/pkgconfig/caplot.pc" ] || fail "the install has no pkgconfig/caplot.pc"
  [ -f "$libdir/cmake/caplot/caplotConfig.cmake" ] && [ -f "$libdir/cmake/caplot/caplotConfigVersion.cmake" ] ||
    fail "the install has no CMake package with a version file in $libdir/cmake/caplot"
  local soname
  soname=$(readelf -d "$libdir/libcaplot.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [[ "$soname" =~ ^libcaplot\.so\.[0-9]+$ ]] || fail "the shared library's SONAME is '$soname'"
  [ -f "$libdir/$soname" ] || fail "no $soname beside libcaplot.so"
  echo "$libdir" >"$work/libdir"

  # --- find_package ----------------------------------------------------------
  cmake -S "$here" -B "$work/find-package" -DCMAKE_PREFIX_PATH="$prefix;$fltk" "${refind[@]}" >/dev/null
  uses_toolkit "$work/find-package" find-package
  cmake --build "$work/find-package" -j "${JOBS:-4}" >/dev/null
  # A program that finds another series of the toolkit than caplot was
  # built with is refused with a message, before it builds anything that
  # would crash (caplot's drivers subclass the series' graphics driver).
  if [ "$fltk" != /usr ]; then
    local refused
    if refused=$(cmake -S "$here" -B "$work/other-series" -DCMAKE_PREFIX_PATH="$prefix" 2>&1); then
      fail "find_package(caplot) accepted the system's toolkit for a caplot built with the one in $fltk"
    fi
    grep -q "caplot was built with FLTK" <<<"$refused" || fail "find_package(caplot) failed without saying why: $refused"
    rm -rf "$work/other-series"
  fi

  # --- pkg-config and a plain compiler ---------------------------------------
  mkdir -p "$work/pkg-config"
  local flags
  flags=$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs caplot)
  if [ "$fltk" != /usr ]; then
    grep -q -- "-I$fltk/include" <<<"$flags" || fail "caplot.pc does not name the toolkit's headers in $fltk: $flags"
  fi
  # shellcheck disable=SC2086  # the flags are words
  g++ -o "$work/pkg-config/consumer" "$here/consumer.cpp" $flags

  # --- add_subdirectory, no GoogleTest ---------------------------------------
  local sub=$work/subdirectory
  rm -rf "$sub"
  # --no-warn-unused-cli: the two variables are unused when nothing looks
  # for GoogleTest or Google Benchmark, as it should be.
  # A toolkit built from source has its static library too, which a
  # program linking everything statically picks: found with the libraries
  # it needs from the toolkit's own CMake package.
  local static=()
  if [ "$fltk" != /usr ] && [ -f "$fltk/lib/libfltk.a" ]; then
    static=(-DCaplotFLTK_LIBRARY="$fltk/lib/libfltk.a")
  fi
  cmake -S "$here" -B "$sub" --no-warn-unused-cli -DCAPLOT_CHECKOUT="$src" -DCMAKE_PREFIX_PATH="$fltk" "${refind[@]}" \
    "${static[@]}" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
  uses_toolkit "$sub" subdirectory
  cmake --build "$sub" -j "${JOBS:-4}" >/dev/null
  # Nothing but the library and the consumer is built...
  local built
  built=$(find "$sub" -type f \( -name '*.a' -o -name '*.so*' -o -perm -u+x \) ! -path '*/CMakeFiles/*' \
    -printf '%f\n' | sort | tr '\n' ' ')
  [ "$built" = "consumer libcaplot.a " ] || fail "add_subdirectory built more than caplot and the consumer: $built"
  # ... nothing of the checkout's packaging reaches the consumer's build ...
  [ ! -e "$sub/CPackConfig.cmake" ] || fail "add_subdirectory left a CPack configuration in the consumer's build"
  # ... and the consumer's install installs nothing of ours.
  cmake --install "$sub" --prefix "$sub/install-test" >/dev/null
  if [ -d "$sub/install-test" ] && [ -n "$(find "$sub/install-test" -type f)" ]; then
    fail "the consumer's install installed files of the checkout: $(find "$sub/install-test" -type f)"
  fi
  echo "PASS: built the consumer three ways (installed $soname, found by CMake and by pkg-config; checkout as a subproject)"
}

run() {
  local work=$1 way=$2 program=$1/$2/consumer
  [ -x "$program" ] || fail "$program was not built (run: consumer.sh build)"
  [ -n "${DISPLAY:-}" ] || fail "no X server (run under scripts/with-xvfb)"
  local libdir
  libdir=$(cat "$work/libdir")
  # ldd's report is read whole before it is searched: with pipefail, a
  # `grep -q` that stops at the first match can kill ldd with SIGPIPE and
  # turn a match into a failure on a busy machine.
  local libs
  local fltk
  fltk=$(cat "$work/fltk")
  case $way in
  find-package | pkg-config)
    # The program links the installed shared library, not a copy of it,
    # and the toolkit it was built for (a plain compiler's program finds a
    # toolkit outside the system's folders as any such library: through
    # LD_LIBRARY_PATH).
    export LD_LIBRARY_PATH=$libdir:$fltk/lib
    libs=$(ldd "$program")
    grep -q "=> $libdir/libcaplot.so" <<<"$libs" || fail "$way: the program does not load $libdir/libcaplot.so"
    if [ "$fltk" != /usr ]; then
      grep -q "=> $fltk/lib/libfltk.so" <<<"$libs" || fail "$way: the program does not load the toolkit in $fltk/lib"
    fi
    ;;
  subdirectory)
    libs=$(ldd "$program")
    ! grep -q libcaplot <<<"$libs" || fail "$way: the program loads a shared caplot instead of the static one"
    if [ "$fltk" != /usr ]; then
      ! grep -q libfltk <<<"$libs" || fail "$way: the program loads a shared toolkit instead of the static one"
    fi
    ;;
  esac
  timeout 60 "$program" || fail "$way: the consumer's own checks failed"
}

symbols() {
  local work=$1
  bash "$(dirname "$0")/../library/check_symbols.sh" "$(cat "$work/libdir")/libcaplot.so" "$work/prefix/include/caplot"
}

case ${1:-} in
build) build "$2" "$3" "$4" ;;
symbols) symbols "$2" ;;
run) run "$2" "$3" ;;
*) fail "usage: consumer.sh build SOURCE WORK FLTK | run WORK WAY | symbols WORK" ;;
esac
