#!/usr/bin/env bash
# Every public header has an include guard of its own whose name a program
# may use without breaking a rule of the language: CA_, then upper-case
# words joined by single underscores, then _H (names with a double
# underscore, or an underscore and a capital first, are reserved to the
# compiler and the standard library).
#
#   check_guards.sh PUBLIC-HEADER...
set -euo pipefail
status=0
seen=""
for header in "$@"; do
  guard=$(sed -n -E 's/^#ifndef +([A-Za-z0-9_]+).*/\1/p' "$header" | head -1)
  if [ -z "$guard" ] || ! grep -q -E "^#define +$guard\$" "$header"; then
    echo "FAIL: $header has no include guard (#ifndef NAME, #define NAME)" >&2
    status=1
    continue
  fi
  if ! [[ $guard =~ ^CA(_[A-Z0-9]+)+_H$ ]]; then
    echo "FAIL: $header: guard $guard is not CA_WORDS_H (a double underscore is reserved)" >&2
    status=1
  fi
  case " $seen " in
    *" $guard "*) echo "FAIL: $header: guard $guard is used by another header" >&2; status=1 ;;
  esac
  seen="$seen $guard"
done
[ $status -eq 0 ] && echo "PASS: $# headers, each with its own guard"
exit $status
