#!/usr/bin/env bash
# The real program with its notebook: "Caderno de medidas" opens the
# notebook's window, which creates the autosave file in XDG_DATA_HOME (a
# scratch folder here); closing the experiment's window while the notebook
# is open ends the process with status 0. Every wait polls with a generous
# limit; none is a fixed sleep.
# Usage: proc_notebook.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# poll SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
poll() {
  local limit=$(( $1 * 10 )) i=0
  shift
  until "$@"; do
    i=$((i + 1))
    [ "$i" -ge "$limit" ] && return 1
    sleep 0.1
  done
}

command -v xdotool >/dev/null || fail "xdotool is not installed"
[ -n "${DISPLAY:-}" ] || fail "no X server (run under scripts/with-xvfb)"

XDG_DATA_HOME=$data "$program" &
pid=$!

wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Experimento de Tolvane$' | head -n 1)
[ -n "$wid" ] || fail "the experiment's window did not appear"

# "Caderno de medidas": the button at (600, 15), 160 x 25.
xdotool mousemove --window "$wid" 680 27 click 1 || fail "could not click"
nid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Caderno de medidas$' | head -n 1)
[ -n "$nid" ] || fail "the notebook's window did not appear"
file="$data/tolvane/medidas.csv"
poll 30 test -s "$file" || fail "no autosave file in XDG_DATA_HOME"
[ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] || fail "the autosave file does not start with the UTF-8 mark"

# Escape in the experiment's window closes it, as the window manager's close does.
xdotool windowfocus --sync "$wid" key Escape || fail "could not press Escape"
poll 60 eval '! kill -0 $pid 2>/dev/null' || fail "the program did not end with the notebook open"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
echo "PASS: closing the experiment with the notebook open ended the program with status 0"
