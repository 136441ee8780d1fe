# Sourced by the scripts in this folder: installs the Debian packages a step
# needs, or says exactly how to install them when it cannot.

# JOBS: how many compile jobs and tests at once every script runs (the
# builds, ctest, the toolkit's build, the tests' nested builds); by default
# one per core. On a machine shared with other work, JOBS=2 scripts/test.
JOBS=${JOBS:-$(nproc)}
[[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS is '$JOBS': it must be a whole number of jobs, 1 or more" >&2; exit 2; }
export JOBS

# step TEXT: a heading, with the time of day, and the time the step before
# it in the same script took (each script's steps are timed on their own).
STEP_NAME=""
STEP_START=0
step() {
  step_done
  STEP_NAME=$*
  STEP_START=$SECONDS
  printf '\n==> [%s] %s\n' "$(date +%H:%M:%S)" "$*"
}
# step_done: closes the step that is running, if any, with its time.
step_done() {
  [ -n "$STEP_NAME" ] || return 0
  printf '<== %s s: %s\n' "$((SECONDS - STEP_START))" "$STEP_NAME"
  STEP_NAME=""
}

# ensure_packages PKG...: installs whichever of the packages are missing.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  step "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "These packages are missing and installing them needs root. Run:" >&2
      echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
     ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "Could not install the packages. Run by hand:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# The toolkit's development files: Debian 12's FLTK 1.3, or the 1.4 series
# where that is the one installed (Debian 13's libfltk1.4-dev).
FLTK_PACKAGE=libfltk1.3-dev
if dpkg-query -W -f='${Status}' libfltk1.4-dev 2>/dev/null | grep -q 'install ok installed'; then
  FLTK_PACKAGE=libfltk1.4-dev
fi
# What building the program needs (libpng: the plotting library saves figures
# as PNG; cmark-gfm turns the teacher's guide and lesson pages into HTML).
BUILD_PACKAGES=(cmake g++ make "$FLTK_PACKAGE" libpng-dev fonts-dejavu-core cmark-gfm)
# What the tests need on top: GoogleTest, and an X server with a tool to
# press keys in it and take screen dumps for the real-window tests and the soak
# (which finds drops to pick in its dumps with ImageMagick); for the package
# test, dpkg-dev, desktop-file-utils and lintian; pkg-config for the library's
# consumer tests; Doxygen for the library's API reference; an XML checker and
# an SVG renderer for the saved SVG figures; GTK, whose file chooser the
# toolkit shows when it is there, as the soak drives it.
TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool x11-apps imagemagick dpkg-dev desktop-file-utils lintian pkg-config doxygen libxml2-utils librsvg2-bin libgtk2.0-0)
# The student handouts printed to PDF from a browser, as a teacher prints
# them, and the PDF's pages counted and its text read (poppler).
TEST_PACKAGES+=(chromium poppler-utils)
# Locales the tests run the library under (a Portuguese program's locale
# must not change the numbers the library writes); generated from the
# locales package by ensure_locales.
TEST_PACKAGES+=(locales)
TEST_LOCALES=(pt_BR.UTF-8)
# The fuzzer: clang with its libFuzzer and sanitizer runtimes, and libxml2,
# whose parser checks the SVG documents it draws.
FUZZ_PACKAGES=(clang libclang-rt-14-dev libxml2-dev)

# ensure_locales LOCALE...: generates whichever of the locales (as
# pt_BR.UTF-8) the system lacks, from the locales package's sources.
ensure_locales() {
  local l missing=()
  for l in "$@"; do
    locale -a 2>/dev/null | grep -qix "$(echo "$l" | sed 's/UTF-8/utf8/I')" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  step "Generating missing locales: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "These locales are missing and generating them needs root. Run:" >&2
      for l in "${missing[@]}"; do echo "  sudo localedef -i ${l%%.*} -f ${l#*.} $l" >&2; done
      exit 1
    fi
  fi
  for l in "${missing[@]}"; do
    if ! "${sudo[@]}" localedef -i "${l%%.*}" -f "${l#*.}" "$l"; then
      echo "Could not generate the locale $l. Run by hand: sudo localedef -i ${l%%.*} -f ${l#*.} $l" >&2
      exit 1
    fi
  done
}

# Building FLTK 1.4 from its source (scripts/build-fltk): CMake and the
# compiler, the X11 libraries its X11 back end draws, types and picks fonts
# with, and the image libraries of its fltk_images.
FLTK_SOURCE_PACKAGES=(cmake g++ make libx11-dev libxext-dev libxft-dev libxinerama-dev libxcursor-dev libxrender-dev
  libxfixes-dev libfontconfig-dev libpng-dev libjpeg-dev zlib1g-dev)

# The Windows build (scripts/package-windows) and its tests under Wine
# (scripts/test windows): the MinGW-w64 cross compiler for 64-bit Windows,
# zip and NSIS for the packages, and Wine to run the program and the tests.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 zip nsis wine64)

# use_toolkit: the FLTK series that the builds of the calling script use,
# chosen by TOLVANE_FLTK: 1.3 (the default), Debian's libfltk1.3-dev; or
# 1.4, FLTK 1.4.5 built from its source by scripts/build-fltk (once: it
# stays in a cache). Sets TOOLKIT_CMAKE_ARGS, what cmake is given to find
# it, and BUILD_SUFFIX, which the build folders take (build-fltk1.4/), so
# that the builds of both series stay side by side.
use_toolkit() {
  case ${TOLVANE_FLTK:-1.3} in
  1.3)
    TOOLKIT_CMAKE_ARGS=()
    BUILD_SUFFIX=""
    ;;
  1.4)
    local prefix
    prefix=$(bash scripts/build-fltk | tail -n 1)
    # Found again at every configure, so that a build folder follows the
    # cache when the toolkit's build changes.
    TOOLKIT_CMAKE_ARGS=(-DCMAKE_PREFIX_PATH="$prefix" -U'CaplotFLTK_*' -UFLTK_DIR)
    BUILD_SUFFIX=-fltk1.4
    ;;
  *)
    echo "TOLVANE_FLTK is '$TOLVANE_FLTK': it names the toolkit's series, 1.3 or 1.4" >&2
    exit 2
    ;;
  esac
}
