#!/bin/bash
# The handouts students write on (worksheets, quiz) print on one A4 page
# each, whole: printed from a browser, as a teacher prints them, to PDF,
# the PDF has one page of A4 and its text holds the page's title and its
# last words (so nothing was cut off or hidden to make it fit).
#
#   print_handouts.sh BROWSER PAGE.html...
#
# BROWSER is Chromium (Debian's chromium), run headless; the PDF is read
# with poppler's pdfinfo and pdftotext.
set -u
browser=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
command -v "$browser" >/dev/null || { echo "FAIL: $browser is missing (chromium; scripts/deps.sh lists it)" >&2; exit 1; }
for tool in pdfinfo pdftotext; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (poppler-utils; scripts/deps.sh lists it)" >&2; exit 1; }
done

# The words of a text, one space between them.
words() { tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }

for page in "$@"; do
  name=$(basename "$page" .html)
  pdf=$scratch/$name.pdf
  # A profile of its own for each run; no sandbox, as the tests may run as
  # root; no header or footer, as a teacher would print.
  timeout 120 "$browser" --headless=new --no-sandbox --disable-gpu --no-first-run --no-pdf-header-footer \
    --user-data-dir="$scratch/profile" --print-to-pdf="$pdf" "file://$(realpath "$page")" \
    >"$scratch/$name.log" 2>&1
  if [ ! -s "$pdf" ]; then
    fail "$name: the browser made no PDF"
    cat "$scratch/$name.log" >&2
    continue
  fi
  info=$(pdfinfo "$pdf")
  pages=$(sed -n 's/^Pages: *//p' <<<"$info")
  [ "$pages" = 1 ] || fail "$name prints on $pages A4 pages, not one"
  # A4 is 595.28 x 841.89 points; the browser rounds to a hundredth or so.
  read -r w h < <(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' <<<"$info")
  awk -v w="$w" -v h="$h" 'BEGIN { exit !(w > 594 && w < 597 && h > 840 && h < 843) }' ||
    fail "$name prints on a page of $w x $h points, not A4 (595 x 842)"

  # The page's text as a reader sees it: the body without its tags, and
  # its title; the PDF's text must hold both, the page's last words too.
  text=$(sed -n '/<body/,/<\/body>/p' "$page" | sed 's/<[^>]*>/ /g; s/&amp;/\&/g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g' | words)
  title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$page" | words)
  printed=$(pdftotext -layout "$pdf" - | words)
  last=$(awk '{ n = NF < 6 ? NF : 6; s = ""; for (i = NF - n + 1; i <= NF; i++) s = s (s ? " " : "") $i; print s }' <<<"$text")
  [ -n "$title" ] && [ -n "$last" ] || { fail "$name: no title or text to look for"; continue; }
  grep -qF -- "$title" <<<"$printed" || fail "$name: the printed page lacks its title ($title)"
  grep -qF -- "$last" <<<"$printed" || fail "$name: the printed page lacks its last words ($last)"
  [ "$failed" = 0 ] && echo "$name: one A4 page, whole"
done
exit $failed
