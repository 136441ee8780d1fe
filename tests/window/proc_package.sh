#!/usr/bin/env bash
# The Debian package, end to end: builds it with scripts/package in a scratch
# folder, checks its name, fields, dependencies and files, unpacks it into a
# scratch root, validates the menu entry and the icons, then starts the
# installed program under X: its window must appear, and closing it must end
# the program with status 0.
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
deb=$(tail -n 1 "$log")
[ -f "$deb" ] || fail "scripts/package did not end with the path of the .deb: $deb"

version=$(sed -n 's/^project(tolvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tolvane_${version}_${arch}.deb" ] ||
  fail "package file is $(basename "$deb"), expected tolvane_${version}_${arch}.deb"

# --- Fields and dependencies ------------------------------------------------
[ "$(dpkg-deb --field "$deb" Package)" = tolvane ] || fail "wrong package name"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "wrong version"
depends=$(dpkg-deb --field "$deb" Depends)
# Every package named in Depends, alternatives included, without versions.
dep_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
for required in libfltk1.3 fonts-dejavu-core; do
  grep -qx "$required" <<<"$dep_names" || fail "Depends ($depends) lacks $required"
done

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
expected=(./usr/bin/tolvane ./usr/share/applications/tolvane.desktop
  ./usr/share/icons/hicolor/scalable/apps/tolvane.svg
  ./usr/share/doc/tolvane/guia-do-professor.md ./usr/share/doc/tolvane/window.png)
for s in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/tolvane.png"); done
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

# --- Menu entry ---------------------------------------------------------------
desktop=$root/usr/share/applications/tolvane.desktop
# Errors make the validator fail; warnings are refused too. Hints (the entry
# names two main categories, Education and Science, on purpose) are not.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
if grep -v ': hint: ' <<<"$report" | grep -q .; then fail "desktop-file-validate: $report"; fi
for line in "Type=Application" "Name=Experimento de Tolvane" "Exec=tolvane" "Icon=tolvane" \
  "Terminal=false" "Categories=Education;Science;Physics;"; do
  grep -qxF "$line" "$desktop" || fail "the menu entry lacks the line $line"
done
grep -qx 'Comment=.*[[:alpha:]].*' "$desktop" || fail "the menu entry has no comment"

# --- The installed program shows its window -----------------------------------
"$bin" &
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

# Escape closes the toolkit's window; the program must then end with status 0.
xdotool windowfocus --sync "$wid" key Escape
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end within 30 s of closing its window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program ended with status $status"

echo "PASS: $(basename "$deb") builds, depends on $(tr '\n' ' ' <<<"$dep_names")and its program opens its window"
