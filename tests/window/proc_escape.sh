#!/usr/bin/env bash
# The real program on the test's X server: a click on "Borrifar óleo" starts
# a run, and Escape while the drops move ends the process by itself with
# status 0.
# Usage: proc_escape.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=

. "$(dirname "$0")/proc_common.sh"

# Processor time the program has used so far, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }

"$program" &
pid=$!

wid=$(window_of 'Experimento de Tolvane')
[ -n "$wid" ] || fail "the window did not appear"

# Until the first paint is done the program is busy; afterwards, idle, it
# uses no processor time at all.
last=$(ticks)
still() { local now; now=$(ticks); [ "$now" = "$last" ] && return 0; last=$now; return 1; }
poll 60 eval 'sleep 0.5; still' || fail "the program does not come to rest after start-up"

# Spray: the button at (20, 60), 100 x 25 in the window.
xdotool mousemove --window "$wid" 70 72 click 1 || fail "could not click"
# A run repaints the drops 100 times a second: the program keeps using
# processor time, which it never does while idle.
start=$(ticks)
poll 60 eval '[ $(( $(ticks) - start )) -ge 5 ]' || fail "no run started after the spray"
kill -0 "$pid" 2>/dev/null || fail "the program died during the run"

xdotool windowfocus --sync "$wid" key Escape || fail "could not press Escape"
expect_exit_status_0 "after Escape"
echo "PASS: Escape during a run ended the program with status 0"
