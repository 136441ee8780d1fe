#!/usr/bin/env bash
# The library guide's complete programs compile as they stand, so a reader
# can copy them.
#
#   check_guide.sh GUIDE.md COMPILER FLAGS...
#
# Every ```cpp block of the guide that holds a main() is compiled with the
# flags (syntax and warnings only). Blocks without main() are excerpts.
set -euo pipefail
guide=$1 cxx=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v dir="$work" '
  /^```cpp[[:space:]]*$/ { inside = 1; n++; file = sprintf("%s/block%02d.cpp", dir, n); next }
  /^```/ && inside { inside = 0; close(file); next }
  inside { print > file }
' "$guide"

programs=0
for block in "$work"/block*.cpp; do
  [ -f "$block" ] || continue
  grep -q '^int main(' "$block" || continue
  programs=$((programs + 1))
  if ! "$cxx" "$@" -x c++ "$block" -o /dev/null 2>"$work/errors"; then
    echo "FAIL: this program of $guide does not compile:" >&2
    cat -n "$block" >&2
    cat "$work/errors" >&2
    exit 1
  fi
done
[ "$programs" -gt 0 ] || { echo "FAIL: no complete program (a cpp block with main) in $guide" >&2; exit 1; }
echo "PASS: the $programs complete programs of $guide compile"
