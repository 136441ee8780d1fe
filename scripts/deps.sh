# Sourced by the scripts in this folder: installs the Debian packages a step
# needs, or says exactly how to install them when it cannot.

step() { printf '\n==> %s\n' "$*"; }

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

# What building the program needs (libpng: the plotting library saves figures
# as PNG; cmark-gfm turns the teacher's guide and lesson pages into HTML).
BUILD_PACKAGES=(cmake g++ make libfltk1.3-dev libpng-dev fonts-dejavu-core cmark-gfm)
# What the tests need on top: GoogleTest, and an X server with a tool to
# press keys in it and take screen dumps for the real-window tests and the soak
# (which finds drops to pick in its dumps with ImageMagick); for the package
# test, dpkg-dev, desktop-file-utils and lintian; pkg-config for the library's
# consumer tests; Doxygen for the library's API reference; an XML checker and
# an SVG renderer for the saved SVG figures.
TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool x11-apps imagemagick dpkg-dev desktop-file-utils lintian pkg-config doxygen libxml2-utils librsvg2-bin)
# The fuzzer: clang with its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
