#!/usr/bin/env bash
# The Windows build under Wine (scripts/test windows), in a Wine prefix of
# its own made for this run, on the caller's X server (scripts/with-xvfb):
#   1. the headless tests of the library and the program (headless_tests.exe);
#   2. the window tests (window_tests.exe): the experiment window's layout
#      and colours, and drops that a spray shows moving at the model's
#      speeds, checked on screenshots with the helpers of the Linux window
#      tests; the library's plots laid out, scatters and error bars on
#      their pixels;
#   3. the installer, run as an ordinary user would (silently here): the
#      program, its pages, the Start menu entry and the uninstaller in place;
#   4. the installed program as a student uses it (program.sh);
#   5. the uninstaller: what was installed is gone, the measurements stay;
#   6. a school's deployment (deploy.sh): install and uninstall with the
#      program running, a second copy of the program, /D=, /ALLUSERS and
#      /REMOVEDATA.
# Usage: run.sh BUILD-FOLDER   (build-win/, made by scripts/package-windows --tests)
set -u
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || { echo "FAIL: Wine is not installed (Debian package wine64)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X server (run under scripts/with-xvfb)" >&2; exit 1; }

# A prefix of the run's own, without the .NET and HTML engines that Wine
# would otherwise offer to download; quiet.
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The pixel tests expect one pixel per unit, as on Linux.
export FLTK_SCALING_FACTOR=1
# Wine's C runtime keeps the daylight saving rules of the first zone it
# reads: without TZ that is the machine's zone through Windows' time zone
# calls (UTC here, which has none), and a zone that a test sets in TZ later
# would then never change its clocks. With TZ set from the start it reads
# TZ's zone each time, as Windows' own runtime does.
export TZ=UTC0
cleanup() {
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

failed=()
# part NAME COMMAND...: runs one part, reports its time and whether it passed.
part() {
  local name=$1 start=$SECONDS
  shift
  echo "--- $name"
  if "$@"; then
    echo "--- $name: passed ($((SECONDS - start)) s)"
  else
    echo "--- $name: FAILED ($((SECONDS - start)) s)"
    failed+=("$name")
  fi
}

part "a new Wine prefix" "$wine" wineboot --init
# The user's folders in the prefix, as Linux paths.
windows_folder() { "$wine" winepath -u "$("$wine" cmd /c "echo %$1%" | tr -d '\r')" | tr -d '\r'; }
APPDATA_DIR=$(windows_folder APPDATA)
LOCALAPPDATA_DIR=$(windows_folder LOCALAPPDATA)
export APPDATA_DIR LOCALAPPDATA_DIR WINE=$wine

part "headless tests" "$wine" "$build/tests/headless_tests.exe" --gtest_brief=1
part "window tests" "$wine" "$build/tests/window_tests.exe" --gtest_brief=1

installed=$LOCALAPPDATA_DIR/Programs/Tolvane
shortcut="$APPDATA_DIR/Microsoft/Windows/Start Menu/Programs/Experimento de Tolvane.lnk"
install() {
  local setup
  setup=$(ls "$build"/tolvane-*-setup.exe) || return 1
  "$wine" "$setup" /S || return 1
  local missing=0 f
  for f in "$installed/tolvane.exe" "$installed/desinstalar.exe" "$installed/LEIA-ME.txt" \
           "$installed/guia/guia-do-professor.html" "$installed/guia/folha-do-aluno.html" \
           "$installed/guia/questionario.html" "$installed/guia/gabarito.html" "$shortcut"; do
    [ -f "$f" ] || { echo "FAIL: the installer did not make $f" >&2; missing=1; }
  done
  cmp -s "$installed/tolvane.exe" "$build/package/$(basename "$setup" -setup.exe)/tolvane.exe" ||
    { echo "FAIL: the installed program is not the packed one" >&2; missing=1; }
  return $missing
}
part "installer" install
part "the installed program" bash "$here/program.sh" "$installed/tolvane.exe"

uninstall() {
  # By its Windows path: the uninstaller's copy is told the folder it ran
  # from, and a Unix path reaches it only as a Z:\ path that names no
  # installation.
  "$wine" "$("$wine" cmd /c "echo %LOCALAPPDATA%" | tr -d '\r')\Programs\Tolvane\desinstalar.exe" /S || return 1
  # The uninstaller runs on from a copy of itself: its work is waited for.
  local i
  for i in $(seq 300); do [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && break; sleep 0.1; done
  [ ! -e "$installed" ] || { echo "FAIL: the uninstaller left $(find "$installed")" >&2; return 1; }
  [ ! -e "$shortcut" ] || { echo "FAIL: the uninstaller left the Start menu entry" >&2; return 1; }
  [ -s "$APPDATA_DIR/tolvane/medidas.csv" ] || { echo "FAIL: the uninstaller removed the measurements" >&2; return 1; }
}
part "uninstaller" uninstall
part "a school's deployment" bash "$here/deploy.sh" "$build"

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED under Wine: ${failed[*]}" >&2
  exit 1
fi
echo "PASS: the Windows build under Wine"
