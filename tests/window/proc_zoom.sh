#!/usr/bin/env bash
# The real program's zoom: Ctrl + "+" in the experiment's window enlarges
# it and writes the zoom file in XDG_CONFIG_HOME (a scratch folder here);
# the next start opens the window at that zoom; a file that is not a zoom
# file opens it at 100 % again.
# Usage: proc_zoom.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=
config=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$config" "$data"' EXIT

. "$(dirname "$0")/proc_common.sh"

file="$config/tolvane/zoom.conf"
size_of() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w "x" h }'; }
# start: runs the program and waits for its window, whose id goes to wid.
start() {
  XDG_CONFIG_HOME=$config XDG_DATA_HOME=$data "$program" &
  pid=$!
  wid=$(window_of 'Experimento de Tolvane')
  [ -n "$wid" ] || fail "the window did not appear"
}
expect_size() {  # SIZE WHAT
  wanted=$1
  poll 30 eval '[ "$(size_of "$wid")" = "$wanted" ]' || fail "$2: the window is $(size_of "$wid"), not $wanted"
}
quit() {
  xdotool windowfocus --sync "$wid" key Escape || fail "could not press Escape"
  expect_exit_status_0 "after Escape"
}

start
expect_size 775x675 "at the first start"
xdotool windowfocus --sync "$wid" key ctrl+plus || fail "could not press Ctrl + +"
expect_size 853x743 "after Ctrl + + (110 %)"
xdotool windowfocus --sync "$wid" key ctrl+plus || fail "could not press Ctrl + +"
expect_size 969x844 "after Ctrl + + twice (125 %)"
grep -qx 'zoom=1.25' "$file" || fail "the zoom file holds: $(cat "$file" 2>/dev/null)"
quit

start
expect_size 969x844 "at the next start"
xdotool windowfocus --sync "$wid" key ctrl+minus || fail "could not press Ctrl + -"
expect_size 853x743 "after Ctrl + -"
xdotool windowfocus --sync "$wid" key ctrl+0 || fail "could not press Ctrl + 0"
expect_size 775x675 "after Ctrl + 0"
quit

printf 'zoom=muito\n' >"$file"
start
expect_size 775x675 "with a zoom file that holds no zoom"
quit
echo "PASS: the zoom keys resize the window, and the zoom applies at the next start"
