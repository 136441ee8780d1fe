#!/usr/bin/env bash
# Two copies of the real program on the test's X server, as a class that
# double-clicks the icon twice: the second copy's window does not open
# exactly over the first one's but 40 pixels right and 30 down, and its
# title says it is the second copy; its notebook opens beside its own window.
# Once the first copy has ended, a copy started again takes its place and
# its plain title.
# Usage: proc_second_copy.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=
second=
scratch=$(mktemp -d)
trap '[ -n "$second" ] && kill "$second" 2>/dev/null; rm -rf "$scratch"' EXIT

. "$(dirname "$0")/proc_common.sh"

# A data folder of the test's own: the copies count one another there.
export XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config

geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X,$Y"
}

"$program" &
pid=$!
first_wid=$(window_of 'Experimento de Tolvane')
[ -n "$first_wid" ] || fail "the first copy's window did not appear"
[ "$(geometry "$first_wid")" = 250,50 ] || fail "the first copy's window is at $(geometry "$first_wid"), not 250,50"

"$program" &
second=$!
second_wid=$(window_of 'Experimento de Tolvane \(2.*ª c.*pia\)')
[ -n "$second_wid" ] || fail "the second copy's window did not appear with a title of its own"
[ "$(geometry "$second_wid")" = 290,80 ] || fail "the second copy's window is at $(geometry "$second_wid"), not 290,80"
[ "$(xdotool search --onlyvisible --name '^Experimento de Tolvane$' | wc -l)" -eq 1 ] ||
  fail "two windows have the first copy's title"

# The second copy's notebook stands beside its own window.
xdotool mousemove --window "$second_wid" 680 27 click 1 || fail "could not click"
nid=$(window_of 'Caderno de medidas')
[ -n "$nid" ] || fail "the second copy's notebook did not appear"
notebook_x=$(geometry "$nid" | cut -d, -f1)
eval "$(xdotool getwindowgeometry --shell "$second_wid")"
[ "$notebook_x" -ge $((X + WIDTH)) ] || fail "the second copy's notebook is at x = $notebook_x, over its window ($X + $WIDTH)"

# The first copy ends; a copy started now is the first again.
xdotool windowfocus --sync "$first_wid" key Escape || fail "could not press Escape"
expect_exit_status_0 "after Escape in the first copy"
"$program" &
pid=$!
again=$(window_of 'Experimento de Tolvane')
[ -n "$again" ] || fail "a copy started after the first ended has not the plain title"
[ "$(geometry "$again")" = 250,50 ] || fail "a copy started after the first ended is at $(geometry "$again"), not 250,50"
xdotool windowfocus --sync "$again" key Escape || fail "could not press Escape"
expect_exit_status_0 "after Escape in the copy started again"

pid=$second
second=
xdotool windowfocus --sync "$second_wid" key Escape || fail "could not press Escape"
expect_exit_status_0 "after Escape in the second copy"
echo "PASS: the second copy's window at (290, 80), titled as the second copy, its notebook beside it; the first copy's place taken again after it ended"
