#!/usr/bin/env bash
# F1 opens the teacher's guide from the real program: in the experiment's
# window (an input has the keyboard) and in the notebook's, with the
# notebook's window closed or open. The desktop's opener is a stand-in that
# records its arguments: each F1 must start it once, with the build's guide
# as its one argument, and leave the program no child process (the opener
# is never waited for, nor left as a zombie). A copy of the program with no
# guide beside it says so in a message and goes on.
# Usage: proc_guide.sh PATH-TO-PROGRAM   (DISPLAY must name an X server)
set -u
program=$1
pid=
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$(dirname "$0")/proc_common.sh"

# The stand-in for xdg-open: one file per call, holding the number of
# arguments and then each argument on its own line.
mkdir -p "$scratch/bin" "$scratch/calls"
cat >"$scratch/bin/xdg-open" <<STANDIN
#!/bin/sh
{ echo "\$#"; printf '%s\n' "\$@"; } >"$scratch/calls/\$\$.tmp"
mv "$scratch/calls/\$\$.tmp" "$scratch/calls/\$\$"
STANDIN
chmod +x "$scratch/bin/xdg-open"

calls() { find "$scratch/calls" -type f ! -name '*.tmp' | wc -l; }
children() { ps -o pid= --ppid "$pid" | wc -l; }

guide=$(cd "$(dirname "$program")" && pwd)/guia/guia-do-professor.html
[ -f "$guide" ] || fail "the build has no guide at $guide"

# F1 in window $1; then the opener must have been called $2 times in all.
press_f1() {
  xdotool windowfocus --sync "$1" key F1 || fail "could not press F1"
  poll 30 eval '[ "$(calls)" -ge '"$2"' ]' || fail "F1 did not start the opener (call $2)"
  [ "$(calls)" -eq "$2" ] || fail "F1 started the opener more than once"
}

PATH="$scratch/bin:$PATH" XDG_DATA_HOME=$scratch/data "$program" &
pid=$!
wid=$(window_of 'Experimento de Tolvane')
[ -n "$wid" ] || fail "the experiment's window did not appear"

press_f1 "$wid" 1
# "Caderno de medidas": the button at (600, 15), 160 x 25.
xdotool mousemove --window "$wid" 680 27 click 1 || fail "could not click"
nid=$(window_of 'Caderno de medidas')
[ -n "$nid" ] || fail "the notebook's window did not appear"
press_f1 "$nid" 2
press_f1 "$wid" 3

for call in "$scratch/calls"/*; do
  [ "$(cat "$call")" = "1
$guide" ] || fail "the opener was given $(tail -n +2 "$call" | tr '\n' '|') (count $(head -n 1 "$call")), not $guide alone"
done
poll 10 eval '[ "$(children)" -eq 0 ]' || fail "the program keeps $(children) child processes: $(ps --ppid "$pid")"

xdotool windowfocus --sync "$wid" key Escape || fail "could not press Escape"
expect_exit_status_0 "when its window was closed"

# A program with no guide beside it (nor installed beside its folder).
mkdir -p "$scratch/alone/bin"
cp "$program" "$scratch/alone/bin/tolvane"
PATH="$scratch/bin:$PATH" XDG_DATA_HOME=$scratch/data "$scratch/alone/bin/tolvane" &
pid=$!
wid=$(window_of 'Experimento de Tolvane')
[ -n "$wid" ] || fail "the copied program's window did not appear"
xdotool windowfocus --sync "$wid" key F1 || fail "could not press F1"
mid=$(window_of 'Guia do professor')
[ -n "$mid" ] || fail "no message said that the guide is missing"
# Answered with Enter; the program goes on, and no opener was started.
xdotool windowfocus --sync "$mid" key Return || fail "could not answer the message"
poll 30 eval '[ -z "$(xdotool search --onlyvisible --name "^Guia do professor\$")" ]' ||
  fail "the message did not close"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the message"
[ "$(calls)" -eq 3 ] || fail "the opener was started without a guide"
xdotool windowfocus --sync "$wid" key Escape || fail "could not press Escape"
expect_exit_status_0 "after the message, when its window was closed"
echo "PASS: F1 opened $guide from both windows, once per press, leaving no child; without a guide the program said so and went on"
