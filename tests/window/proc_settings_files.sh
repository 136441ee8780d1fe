#!/usr/bin/env bash
# Settings files of odd kinds, as a user meets them: a named pipe in place
# of zoom.conf, then of modelo.conf, and the real program still opens its
# window (opening a pipe for reading would wait for a writer that never
# comes). A hidden file that a kill while the settings were being saved
# left in the settings folder is removed at the start; the pipes are left
# as they are.
# Usage: proc_settings_files.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=
config=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$config" "$data"' EXIT

. "$(dirname "$0")/proc_common.sh"

folder="$config/tolvane"
mkdir -p "$folder"
# start WHAT: runs the program and waits for its window, then quits it with Escape.
start() {
  XDG_CONFIG_HOME=$config XDG_DATA_HOME=$data "$program" 2>"$config/stderr" &
  pid=$!
  wid=$(window_of 'Experimento de Tolvane')
  [ -n "$wid" ] || fail "$1: the window did not appear"
  xdotool windowfocus --sync "$wid" key Escape || fail "$1: could not press Escape"
  expect_exit_status_0 "$1: after Escape"
}

# A leftover of a save cut short, two minutes old (younger ones may be
# another copy's save in progress), and one of the notebook's own kind.
printf 'zoom=1.5\n' >"$folder/.tolvane-a1b2c3"
touch -d '2 minutes ago' "$folder/.tolvane-a1b2c3"
mkfifo "$folder/zoom.conf"
start "a named pipe as zoom.conf"
[ -p "$folder/zoom.conf" ] || fail "the pipe in place of zoom.conf was replaced or removed"
[ ! -e "$folder/.tolvane-a1b2c3" ] || fail "the leftover of a save cut short is still in the settings folder"
rm "$folder/zoom.conf"

mkfifo "$folder/modelo.conf"
start "a named pipe as modelo.conf"
grep -q 'modelo original' "$config/stderr" || fail "nothing said that modelo.conf could not be used: $(cat "$config/stderr")"
[ -p "$folder/modelo.conf" ] || fail "the pipe in place of modelo.conf was replaced or removed"
echo "PASS: named pipes as settings files do not hold the program, and leftovers of a save are removed"
