#!/usr/bin/env bash
# The Debian packages, end to end: builds them with scripts/package in a
# scratch folder and runs lintian on both. The program's package (tolvane):
# checks its name, fields, dependencies and files, unpacks it into a scratch
# root, validates the menu entry, the icons and the teacher's HTML pages,
# then starts the installed program under X: its window must appear, F1
# must open the installed guide, and closing it must end the program with
# status 0. The library's package (libcaplot-dev): checks its
# fields and files, unpacks it, builds the consumer project of
# tests/consumer against it with find_package and with pkg-config, and runs
# both programs, which check their own pixels.
#
# Usage: bash proc_package.sh [ignored]   (CTest passes the build's program;
# this test builds and installs its own.) Runs under the X server of DISPLAY,
# or under a private Xvfb when DISPLAY is not set.
set -euo pipefail

src=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$src/scripts/with-xvfb" bash "$0" "$@"
fi

scratch=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- Build ------------------------------------------------------------------
log=$scratch/package.log
if ! bash "$src/scripts/package" "$scratch/build" >"$log" 2>&1; then
  cat "$log"
  fail "scripts/package failed"
fi
deb=$(tail -n 2 "$log" | head -n 1)
libdeb=$(tail -n 1 "$log")
[ -f "$deb" ] && [ -f "$libdeb" ] || fail "scripts/package did not end with the paths of the two .deb files: $deb $libdeb"

version=$(sed -n 's/^project(tolvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tolvane_${version}_${arch}.deb" ] ||
  fail "package file is $(basename "$deb"), expected tolvane_${version}_${arch}.deb"
[ "$(basename "$libdeb")" = "libcaplot-dev_${version}_${arch}.deb" ] ||
  fail "library package file is $(basename "$libdeb"), expected libcaplot-dev_${version}_${arch}.deb"

# --- lintian ----------------------------------------------------------------
# No errors on either package. The one warning accepted: the program has no
# manual page (no-manual-page); it takes no options and is started from the
# menu, and its documentation is the teacher's guide installed beside it.
# Any other warning fails too, so that a new one is looked at.
# lintian exits 1 when it reports errors (the check below says which); any
# other failure means it did not look at the packages at all.
lintian_status=0
lintian_report=$(lintian --no-tag-display-limit "$deb" "$libdeb" 2>&1) || lintian_status=$?
[ "$lintian_status" -le 1 ] || fail "lintian did not run (status $lintian_status): $lintian_report"
# (The filters count lines rather than stop at the first: with pipefail, a
# `grep -q` that exits early could make the pipeline fail and hide a report.)
if [ "$(grep -E '^[EW]: ' <<<"$lintian_report" | grep -vc '^W: tolvane: no-manual-page ')" != 0 ]; then
  fail "lintian reports:
$lintian_report"
fi

# --- Fields and dependencies ------------------------------------------------
[ "$(dpkg-deb --field "$deb" Package)" = tolvane ] || fail "wrong package name"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "wrong version"
depends=$(dpkg-deb --field "$deb" Depends)
# Every package named in Depends, alternatives included, without versions.
dep_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
for required in libfltk1.3 fonts-dejavu-core; do
  grep -qx "$required" <<<"$dep_names" || fail "Depends ($depends) lacks $required"
done
# F1 opens the guide through xdg-open.
[ "$(dpkg-deb --field "$deb" Recommends)" = xdg-utils ] || fail "the package does not recommend xdg-utils"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin/tolvane
[ -x "$bin" ] || fail "the package has no executable usr/bin/tolvane"

# Each shared library the program loads directly must come from a package
# the .deb depends on.
needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no needed libraries in $bin"
for lib in $needed; do
  path=$(ldd "$bin" | awk -v l="$lib" '$1 == l { print $3 }')
  [ -n "$path" ] || fail "ldd cannot resolve $lib"
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null) ||
    fail "no Debian package owns $path ($lib)"
  pkg=${owner%%:*}
  grep -qx "$pkg" <<<"$dep_names" || fail "$lib comes from $pkg, which Depends ($depends) does not name"
done

# The dependencies exist and can be satisfied here: apt plans the install.
apt-get -s install "$deb" >"$scratch/apt.log" 2>&1 || {
  cat "$scratch/apt.log"
  fail "apt cannot install the package"
}

# --- Files --------------------------------------------------------------------
sizes=(16 22 24 32 48 64 128 256)
pages=(guia-do-professor plano-de-aula folha-do-aluno folha-do-aluno-raios-x questionario gabarito rubrica)
expected=(./usr/bin/tolvane ./usr/share/applications/tolvane.desktop
  ./usr/share/icons/hicolor/scalable/apps/tolvane.svg
  ./usr/share/doc/tolvane/window.png ./usr/share/doc/tolvane/notebook.png ./usr/share/doc/tolvane/ring.png
  ./usr/share/doc/tolvane/copyright ./usr/share/doc/tolvane/changelog.gz)
for s in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/tolvane.png"); done
for p in "${pages[@]}"; do expected+=("./usr/share/doc/tolvane/$p.html" "./usr/share/doc/tolvane/$p.md"); done
actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$actual" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "the package's files differ from the expected ones:
$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") || true)"

icons=$root/usr/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/tolvane.svg" || fail "the scalable icon is not SVG"
for s in "${sizes[@]}"; do
  png=$icons/${s}x${s}/apps/tolvane.png
  # PNG signature, then the IHDR chunk: width and height, 4 bytes each, big-endian.
  [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "$png is ${w}x${h}, not ${s}x${s}"
done

# The teacher's pages as HTML: in Portuguese, UTF-8, with the exact
# elementary charge in the guide, and every picture they show beside them.
docs=$root/usr/share/doc/tolvane
for p in "${pages[@]}"; do
  grep -q '^<html lang="pt-BR">$' "$docs/$p.html" || fail "$p.html is not marked as Brazilian Portuguese"
  grep -q '<meta charset="utf-8">' "$docs/$p.html" || fail "$p.html does not declare UTF-8"
  for image in $(grep -o 'src="[^"]*"' "$docs/$p.html" | sed 's/^src="//; s/"$//'); do
    [ -f "$docs/$image" ] || fail "$p.html shows $image, which the package lacks"
  done
done
grep -q 'e = 1,602176634 × 10⁻¹⁹ C' "$docs/guia-do-professor.html" || fail "the installed guide lacks the exact elementary charge"

# --- Menu entry ---------------------------------------------------------------
desktop=$root/usr/share/applications/tolvane.desktop
# Errors make the validator fail; warnings are refused too. Hints (the entry
# names two main categories, Education and Science, on purpose) are not.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
if [ "$(grep -v ': hint: ' <<<"$report" | grep -c .)" != 0 ]; then fail "desktop-file-validate: $report"; fi
for line in "Type=Application" "Name=Experimento de Tolvane" "Exec=tolvane" "Icon=tolvane" \
  "Terminal=false" "Categories=Education;Science;Physics;"; do
  grep -qxF "$line" "$desktop" || fail "the menu entry lacks the line $line"
done
grep -qx 'Comment=.*[[:alpha:]].*' "$desktop" || fail "the menu entry has no comment"

# --- The installed program shows its window -----------------------------------
# xdg-open is a stand-in that records what F1 asks it to open.
mkdir -p "$scratch/opener"
cat >"$scratch/opener/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$scratch/opened.tmp"
mv "$scratch/opened.tmp" "$scratch/opened"
STANDIN
chmod +x "$scratch/opener/xdg-open"
PATH="$scratch/opener:$PATH" "$bin" &
pid=$!
wid=
for ((i = 0; i < 600; i++)); do  # polls for up to about 60 s
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended before showing its window"
  wid=$(xdotool search --onlyvisible --name '^Experimento de Tolvane$' 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window titled 'Experimento de Tolvane' appeared within 60 s"
[ "$(xdotool getwindowpid "$wid")" = "$pid" ] || fail "the window belongs to another process"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 775 ] && [ "$HEIGHT" = 675 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 775x675"

# F1 opens the installed guide.
xdotool windowfocus --sync "$wid" key F1
for ((i = 0; i < 300; i++)); do [ -f "$scratch/opened" ] && break; sleep 0.1; done
[ "$(cat "$scratch/opened" 2>/dev/null)" = "1
$docs/guia-do-professor.html" ] || fail "F1 in the installed program did not open $docs/guia-do-professor.html alone: $(cat "$scratch/opened" 2>/dev/null)"

# Escape closes the toolkit's window; the program must then end with status 0.
xdotool windowfocus --sync "$wid" key Escape
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end within 30 s of closing its window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program ended with status $status"

# --- The library's package -----------------------------------------------------
[ "$(dpkg-deb --field "$libdeb" Package)" = libcaplot-dev ] || fail "wrong library package name"
[ "$(dpkg-deb --field "$libdeb" Version)" = "$version" ] || fail "wrong library package version"
[ "$(dpkg-deb --field "$libdeb" Section)" = libdevel ] || fail "the library package is not in section libdevel"
lib_depends=$(dpkg-deb --field "$libdeb" Depends)
grep -qw 'libfltk1.3-dev' <<<"$lib_depends" || fail "libcaplot-dev's Depends ($lib_depends) lacks libfltk1.3-dev"

# Its files: every public header (every *.h under caplot/ but detail/, in its
# subfolder), the static library, the CMake package, the pkg-config file and
# the documents.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=./usr/lib/$multiarch
expected=("$libdir/libcaplot.a" "$libdir/pkgconfig/caplot.pc"
  ./usr/share/doc/libcaplot-dev/copyright ./usr/share/doc/libcaplot-dev/changelog.gz
  ./usr/share/doc/libcaplot-dev/plotting-library.md)
for f in caplotConfig.cmake caplotConfigVersion.cmake caplotTargets.cmake caplotTargets-release.cmake \
  caplotDependencies.cmake FindCaplotFLTK.cmake; do
  expected+=("$libdir/cmake/caplot/$f")
done
while IFS= read -r header; do expected+=("./usr/include/$header"); done < <(
  cd "$src" && find caplot -name '*.h' ! -path 'caplot/detail/*')
actual=$(dpkg-deb --contents "$libdeb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$actual" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "the library package's files differ from the expected ones:
$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") || true)"

# A program of someone else's builds against the unpacked package, found by
# CMake and by pkg-config, and shows its plot.
libroot=$scratch/lib-root
dpkg-deb -x "$libdeb" "$libroot"
consumer=$src/tests/consumer
cmake -S "$consumer" -B "$scratch/find-package" -DCMAKE_PREFIX_PATH="$libroot/usr" >"$scratch/consumer.log" 2>&1 &&
  cmake --build "$scratch/find-package" >>"$scratch/consumer.log" 2>&1 || {
  cat "$scratch/consumer.log"
  fail "the consumer project does not build with find_package against the unpacked libcaplot-dev"
}
# The package's caplot.pc with its prefix moved to the unpacked tree; the
# modules it requires (libpng, x11) come from the system, as on a real install.
mkdir -p "$scratch/pc"
sed "s|^prefix=/usr\$|prefix=$libroot/usr|" "$libroot/usr/lib/$multiarch/pkgconfig/caplot.pc" >"$scratch/pc/caplot.pc"
grep -q "^prefix=$libroot/usr\$" "$scratch/pc/caplot.pc" || fail "caplot.pc in libcaplot-dev does not have the prefix /usr"
flags=$(PKG_CONFIG_PATH="$scratch/pc" pkg-config --cflags --libs caplot) ||
  fail "pkg-config does not resolve caplot from the unpacked libcaplot-dev"
mkdir -p "$scratch/pkg-config"
# shellcheck disable=SC2086  # the flags are words
g++ -o "$scratch/pkg-config/consumer" "$consumer/consumer.cpp" $flags >"$scratch/consumer.log" 2>&1 || {
  cat "$scratch/consumer.log"
  fail "the consumer does not build with pkg-config's flags ($flags) against the unpacked libcaplot-dev"
}
for way in find-package pkg-config; do
  timeout 60 "$scratch/$way/consumer" >"$scratch/consumer.log" 2>&1 || {
    cat "$scratch/consumer.log"
    fail "the consumer built with $way against the unpacked libcaplot-dev failed its checks"
  }
done

echo "PASS: $(basename "$deb") builds, depends on $(tr '\n' ' ' <<<"$dep_names")and its program opens its window;" \
  "$(basename "$libdeb") passes lintian, holds the headers, library, CMake and pkg-config files, and programs build against it"
