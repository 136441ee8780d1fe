#!/usr/bin/env bash
# The real program with its notebook: "Caderno de medidas" opens the
# notebook's window, which creates the autosave file in XDG_DATA_HOME (a
# scratch folder here); closing the experiment's window while the notebook
# is open ends the process with status 0.
# Usage: proc_notebook.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

. "$(dirname "$0")/proc_common.sh"

XDG_DATA_HOME=$data "$program" &
pid=$!

wid=$(window_of 'Experimento de Tolvane')
[ -n "$wid" ] || fail "the experiment's window did not appear"

# "Caderno de medidas": the button at (600, 15), 160 x 25.
xdotool mousemove --window "$wid" 680 27 click 1 || fail "could not click"
nid=$(window_of 'Caderno de medidas')
[ -n "$nid" ] || fail "the notebook's window did not appear"
file="$data/tolvane/medidas.csv"
poll 30 test -s "$file" || fail "no autosave file in XDG_DATA_HOME"
[ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] || fail "the autosave file does not start with the UTF-8 mark"

# Escape in the experiment's window closes it, as the window manager's close does.
xdotool windowfocus --sync "$wid" key Escape || fail "could not press Escape"
expect_exit_status_0 "with the notebook open"
echo "PASS: closing the experiment with the notebook open ended the program with status 0"
