#!/usr/bin/env bash
# The installer and the uninstaller as a school's deployment meets them,
# under Wine, after run.sh's own install and uninstall (its measurements
# left in %APPDATA%\tolvane); first installed again for the user:
#   1. with the installed program running: a silent install (an upgrade)
#      and the uninstaller change nothing and end with exit code 3 (the
#      uninstaller run in place, with _?=, so that its code is its own; run
#      from its copy, it changes nothing either);
#   2. a second copy of the program opens its window apart from the first's,
#      titled as the second copy;
#   3. /D= installs where it says;
#   4. /ALLUSERS: Program Files, the all-users Start menu, the machine's
#      uninstall entry with its size, the program's version resource with
#      its copyright; uninstalled with /REMOVEDATA, the program and the
#      user's data are gone.
# Usage: deploy.sh BUILD-FOLDER   (run by run.sh: WINE, APPDATA_DIR set)
set -u
build=$1
pid=
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../window/proc_common.sh"

setup=$(ls "$build"/tolvane-*-setup.exe) || fail "no installer in $build"
windows() { "$WINE" cmd /c "echo %$1%" | tr -d '\r'; }
linux_path() { "$WINE" winepath -u "$1" | tr -d '\r'; }
windows_path() { "$WINE" winepath -w "$1" | tr -d '\r'; }
key=Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tolvane
registry() { "$WINE" reg query "$1\\$key" ${2:+/v "$2"} 2>/dev/null | tr -d '\r'; }
# Whether the uninstall entry is there (Wine's reg says so on its output).
has_entry() { "$WINE" reg query "$1\\$key" >/dev/null 2>&1; }

"$WINE" "$setup" /S || fail "the install for the user ended with $?"
user_folder="$(windows LOCALAPPDATA)\\Programs\\Tolvane"
user_exe="$user_folder\\tolvane.exe"
user_shortcut="$APPDATA_DIR/Microsoft/Windows/Start Menu/Programs/Experimento de Tolvane.lnk"
[ -f "$(linux_path "$user_exe")" ] || fail "the install for the user made no $user_exe"

# run_batch LINE: runs the command line as written (Wine would quote a
# program's arguments), through a batch file; its exit code.
run_batch() {
  printf '%s\r\nexit /b %%ERRORLEVEL%%\r\n' "$1" >"$(linux_path 'C:\')/deploy.bat"
  "$WINE" cmd /c 'C:\deploy.bat' >/dev/null 2>&1
}
# The uninstaller's copy of itself ends (it runs from the Temp folder).
uninstaller_copies() { pgrep -f 'nsu.*\.tmp\\Un' >/dev/null; }

# --- 1. The program running --------------------------------------------------------
"$WINE" "$user_exe" &
pid=$!
wid=$(window_of 'Experimento de Tolvane')
[ -n "$wid" ] || fail "the installed program's window did not appear"

"$WINE" "$setup" /S
status=$?
[ "$status" -eq 3 ] || fail "a silent install over the running program ended with $status, not 3"

run_batch "\"$user_folder\\desinstalar.exe\" /S _?=$user_folder"
status=$?
[ "$status" -eq 3 ] || fail "the uninstaller, the program running, ended with $status, not 3"
"$WINE" "$user_folder\\desinstalar.exe" /S || fail "the uninstaller's launcher failed"
poll 60 eval '! uninstaller_copies' || fail "the uninstaller's copy did not end"
[ -f "$(linux_path "$user_exe")" ] || fail "the uninstaller removed the running program's file"
[ -f "$(linux_path "$user_folder\\desinstalar.exe")" ] || fail "the uninstaller removed itself, the program running"
[ -f "$user_shortcut" ] || fail "the uninstaller removed the Start menu entry while the program ran"
has_entry HKCU || fail "the uninstaller removed the uninstall entry while the program ran"

# --- 2. A second copy ---------------------------------------------------------------
first=$pid
"$WINE" "$user_exe" &
pid=$!
second_wid=$(window_of 'Experimento de Tolvane \(2.*ª c.*pia\)')
[ -n "$second_wid" ] || fail "the second copy's window did not appear, titled as the second copy"
eval "$(xdotool getwindowgeometry --shell "$second_wid")"
[ "$X,$Y" = 290,80 ] || fail "the second copy's window is at ($X, $Y), not (290, 80)"
xdotool windowraise "$second_wid" mousemove --window "$second_wid" 560 27 click 1 key Escape ||
  fail "could not press Escape in the second copy"
expect_exit_status_0 "after Escape in the second copy"
pid=$first
xdotool windowraise "$wid" mousemove --window "$wid" 560 27 click 1 key Escape || fail "could not press Escape"
expect_exit_status_0 "after Escape"

# --- 3. /D= ------------------------------------------------------------------------
# /D= is read unquoted, spaces and all, as the last switch.
run_batch "\"$(windows_path "$setup")\" /S /D=C:\\Escola\\Experimento de Tolvane" || fail "the install with /D= ended with $?"
[ -f "$(linux_path 'C:\Escola\Experimento de Tolvane\tolvane.exe')" ] || fail "/D= did not install there"
[ "$(registry HKCU InstallLocation | awk '/InstallLocation/ { $1 = $2 = ""; sub(/^ +/, ""); print }')" = \
  'C:\Escola\Experimento de Tolvane' ] || fail "the uninstall entry does not name the /D= folder: $(registry HKCU)"
run_batch '"C:\Escola\Experimento de Tolvane\desinstalar.exe" /S _?=C:\Escola\Experimento de Tolvane' ||
  fail "the uninstaller of the /D= folder ended with $?"
[ ! -e "$(linux_path 'C:\Escola\Experimento de Tolvane\tolvane.exe')" ] || fail "the /D= install was not removed"
! has_entry HKCU || fail "the uninstall entry stayed"

# --- 4. For every user -------------------------------------------------------------
"$WINE" "$setup" /S /ALLUSERS || fail "the all-users install ended with $?"
machine_folder="$(windows ProgramFiles)\\Tolvane"
machine=$(linux_path "$machine_folder")
common_shortcut="$(linux_path "$(windows ProgramData)")/Microsoft/Windows/Start Menu/Programs/Experimento de Tolvane.lnk"
for f in tolvane.exe desinstalar.exe LEIA-ME.txt guia/guia-do-professor.html; do
  [ -f "$machine/$f" ] || fail "the all-users install did not make $machine_folder\\$f"
done
[ -f "$common_shortcut" ] || fail "no Start menu entry for all users"
! has_entry HKCU || fail "the all-users install wrote the user's uninstall entry"
registry HKLM InstallLocation | grep -qF "$machine_folder" || fail "no machine uninstall entry: $(registry HKLM)"
size=$(registry HKLM EstimatedSize | awk '/EstimatedSize/ { print $3 }')
[ -n "$size" ] && [ $((size)) -gt 1000 ] || fail "the uninstall entry's EstimatedSize is '$size' KiB"
strings -el "$machine/tolvane.exe" | grep -qx 'Copyright 2026 Tolvane maintainers' ||
  fail "the program's version resource has no copyright"

mkdir -p "$APPDATA_DIR/tolvane"
[ -s "$APPDATA_DIR/tolvane/medidas.csv" ] || fail "run.sh's measurements are not there"
"$WINE" "$machine_folder\\desinstalar.exe" /S /REMOVEDATA || fail "the all-users uninstaller's launcher failed"
poll 60 eval '[ ! -e "$machine" ] && [ ! -e "$common_shortcut" ] && [ ! -e "$APPDATA_DIR/tolvane" ]' ||
  fail "the all-users uninstall with /REMOVEDATA left $(ls -d "$machine" "$common_shortcut" "$APPDATA_DIR/tolvane" 2>/dev/null)"
! has_entry HKLM || fail "the machine's uninstall entry stayed"

echo "PASS: the program running, install and uninstall change nothing and end with 3; a second copy's window at (290, 80); /D=; /ALLUSERS with its entry's size and the copyright; /REMOVEDATA"
