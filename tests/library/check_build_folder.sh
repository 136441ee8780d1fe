#!/usr/bin/env bash
# The library built alone into a folder inside its own sources
# (cmake -S caplot -B caplot/b) compiles its own sources and nothing else:
# CMake's compiler probes under the build folder are not taken for sources.
#
#   check_build_folder.sh CAPLOT-SOURCE-FOLDER SCRATCH-FOLDER
#
# The sources are copied to the scratch folder first, so that the checkout
# is left as it was.
set -euo pipefail
source=$1 work=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cp -r "$source" "$work/caplot"
rm -rf "$work/caplot/b"
cmake -G "Unix Makefiles" -S "$work/caplot" -B "$work/caplot/b" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "configuring the library alone failed"; }

# The sources the library's build compiles, named by their objects (a file
# of the build folder is named relative to it, any other relative to the
# sources).
compiled=$(sed -n -E 's|^CMakeFiles/caplot\.dir/(.*\.cpp)\.o: CMakeFiles/caplot\.dir/flags\.make$|\1|p' \
  "$work/caplot/b/CMakeFiles/caplot.dir/build.make" | sort -u)
expected=$(cd "$work/caplot" && find . -path ./b -prune -o -name '*.cpp' -print | sed 's|^\./||' | sort -u)
[ -n "$expected" ] || fail "no sources found under $source"
if [ "$compiled" != "$expected" ]; then
  echo "compiled:" >&2
  echo "$compiled" >&2
  echo "expected:" >&2
  echo "$expected" >&2
  fail "the library's sources are not exactly its own *.cpp files"
fi
echo "PASS: $(echo "$compiled" | wc -l) sources, none from the build folder"
