#!/usr/bin/env bash
# The Windows program under Wine, as a student uses it: its window at its
# place and size; a spray shows drops that move; the notebook opens and
# creates its file in %APPDATA%\tolvane; a drop timed and recorded is in
# that file at once and shows in the notebook again after a restart; F1
# hands the teacher's guide to the desktop's browser through the Windows
# shell, or says that there is none; Escape ends the program with status 0.
# Usage: program.sh PATH-TO-tolvane.exe   (run by run.sh: WINE, APPDATA_DIR set)
set -u
program=$1
pid=
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$(dirname "$0")/../window/proc_common.sh"
command -v import >/dev/null || fail "ImageMagick is not installed"

file=$APPDATA_DIR/tolvane/medidas.csv

# The browser Wine's shell starts for a page is the desktop's, xdg-open: a
# stand-in records what it is given.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >"$scratch/opened.tmp" && mv "$scratch/opened.tmp" "$scratch/opened"
STANDIN
chmod +x "$scratch/bin/xdg-open"

start_program() {
  PATH="$scratch/bin:$PATH" "$WINE" "$program" &
  pid=$!
  wid=$(window_of 'Experimento de Tolvane')
  [ -n "$wid" ] || fail "the window did not appear"
}

# pixels WINDOW GEOMETRY COLOUR: how many pixels of the window's rectangle
# (WxH+X+Y) have exactly the colour.
pixels() {
  import -window "$1" png:- 2>/dev/null | convert png:- -crop "$2" +repage -alpha off \
    -fill black +opaque "$3" -fill white -opaque "$3" -format '%[fx:round(mean*w*h)]' info:
}
# dark WINDOW GEOMETRY: how many pixels of the rectangle are text-dark.
dark() {
  import -window "$1" png:- 2>/dev/null | convert png:- -crop "$2" +repage -alpha off -colorspace gray \
    -threshold 40% -negate -format '%[fx:round(mean*w*h)]' info:
}
CANVAS=706x536+52+122  # the plot area inside the canvas's frame
# The centre of a spot of one colour on view (a drop, blue; the ring round
# the picked drop, red), in window coordinates ("" when none).
centre_of() {  # COLOUR PATTERN-OF-ITS-NAME
  import -window "$wid" png:- 2>/dev/null | convert png:- -crop $CANVAS +repage -alpha off \
    -fill black +opaque "$1" -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk -v colour="$2" '$0 ~ colour { split($3, c, ","); print int(c[1]) + 52, int(c[2]) + 122; exit }'
}
drop_centre() { centre_of '#0000ff' 'srgba?\\(0,0,255'; }
ring_y() { centre_of '#ff0000' 'srgba?\\(255,0,0' | cut -d' ' -f2; }
# No window manager runs here and the notebook's window may lie over the
# experiment's: a click raises its window first, and a key goes to a
# window made active by a click on a spot of it where a click does nothing.
click() { xdotool windowraise "$1" sleep 0.1 mousemove --window "$1" "$2" "$3" click 1 || fail "could not click"; }
key() {
  if [ "$1" = "$wid" ]; then click "$1" 560 27; else click "$1" 700 140; fi
  xdotool key "$2" || fail "could not press $2"
}

start_program
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "250,50,775,675" ] || fail "the window is at ($X, $Y), $WIDTH x $HEIGHT, not (250, 50), 775 x 675"

# "Caderno de medidas": the button at (600, 15), 160 x 25.
click "$wid" 680 27
nid=$(window_of 'Caderno de medidas')
[ -n "$nid" ] || fail "the notebook's window did not appear"
poll 30 test -s "$file" || fail "no notebook file in %APPDATA%\\tolvane"
[ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] || fail "the notebook file does not start with the UTF-8 mark"
ROWS=760x94+14+232  # inside the table of measurements, at (10, 228), 780 x 102
[ "$(dark "$nid" $ROWS)" -eq 0 ] || fail "a new notebook's table is not empty"

# "Borrifar óleo" at (20, 60): drops appear and move.
click "$wid" 70 72
poll 30 eval '[ "$(pixels "$wid" $CANVAS "#0000ff")" -gt 0 ]' || fail "no drop appeared after the spray"
first=$(import -window "$wid" rgb:- | md5sum)
poll 30 eval '[ "$(import -window "$wid" rgb:- | md5sum)" != "$first" ]' || fail "the drops do not move"

# A timing as a student makes it: a drop is picked (a red ring follows it:
# a drop that moves on before the click lands is tried again), the
# stopwatch (Space) runs while it falls, the distance it went is typed (read
# off its ring in screenshots taken just after each Space, both late by
# about the same time; the canvas shows the 5 mm of the region at about 101
# pixels a millimetre, and the notebook takes a distance within 0.1 mm),
# the direction is the one the notebook fills in, and the timing is
# recorded ("Registrar", at (370, 120) in the notebook, beside the
# distance at (130, 120)).
picked=false
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  centre=$(drop_centre)
  [ -n "$centre" ] || fail "no drop to pick"
  click "$wid" $centre
  if poll 2 eval '[ "$(pixels "$wid" $CANVAS "#ff0000")" -gt 0 ]'; then picked=true; break; fi
done
$picked || fail "no drop could be picked in ten clicks"
key "$wid" space
y0=$(ring_y)
sleep 1
key "$wid" space
y1=$(ring_y)
[ -n "$y0" ] && [ -n "$y1" ] || fail "the picked drop's ring was lost while the stopwatch ran"
distance=$(awk -v a="$y0" -v b="$y1" \
  'BEGIN { d = (a > b ? a - b : b - a) / 101; if (d < 0.01) d = 0.01; s = sprintf("%.2f", d); sub(/\./, ",", s); print s }')
click "$nid" 160 132
xdotool key --clearmodifiers ctrl+a BackSpace type --delay 5 -- "$distance" || fail "could not type the distance"
click "$nid" 425 132
poll 10 eval '[ "$(grep -c . "$file")" -eq 2 ]' ||
  fail "the recorded row ($distance mm) is not in the file: $(cat "$file")"
row=$(sed -n 2p "$file")
case $row in
*";desligado;1,065;299,5;"*";desce;"*) ;;
*) fail "the row in the file is not the timing recorded ($distance mm, desce): $row" ;;
esac
poll 10 eval '[ "$(dark "$nid" $ROWS)" -gt 50 ]' || fail "the recorded row is not in the table"

# F1 on a Windows where no program opens HTML pages: the program says so,
# and goes on once the message is answered.
key "$nid" F1
mid=$(window_of 'Guia do professor')
[ -n "$mid" ] || fail "F1 without a browser gave no message"
click "$mid" 20 20
xdotool key Return
poll 30 eval '[ -z "$(xdotool search --onlyvisible --name "^Guia do professor\$")" ]' || fail "the message did not close"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the message"
[ ! -e "$scratch/opened" ] || fail "a browser was started without one"

# With a browser for HTML pages (Wine's, which starts the desktop's), the
# Windows shell hands it the guide.
"$WINE" reg add 'HKCR\.html' /ve /d htmlfile /f >/dev/null || fail "could not register the browser"
key "$nid" F1
poll 30 test -s "$scratch/opened" || fail "F1 started no browser"
grep -q 'guia/guia-do-professor\.html' "$scratch/opened" || fail "F1 opened $(cat "$scratch/opened"), not the guide"

key "$wid" Escape
expect_exit_status_0 "after Escape"

# Started again, the notebook shows the row recorded before.
start_program
click "$wid" 680 27
nid=$(window_of 'Caderno de medidas')
[ -n "$nid" ] || fail "the notebook's window did not appear after the restart"
poll 10 eval '[ "$(dark "$nid" $ROWS)" -gt 50 ]' || fail "the row recorded before the restart is not in the table"
[ "$(grep -c . "$file")" -eq 2 ] || fail "the restart changed the file: $(cat "$file")"
key "$wid" Escape
expect_exit_status_0 "after Escape, with the notebook open"

echo "PASS: the window at (250, 50), 775 x 675; drops moving; a row recorded in %APPDATA%\\tolvane\\medidas.csv and shown after a restart; F1 through the shell; Escape ended the program with status 0"
