#!/usr/bin/env bash
# The shared library exports its public classes and nothing else.
#
#   check_symbols.sh LIBCAPLOT.SO PUBLIC-HEADER-FOLDER
#
# The public classes are those defined in the public headers (every *.h of
# the folder and its subfolders). Fails when the library's dynamic symbol
# table holds a symbol that is not a member, vtable or typeinfo of a public
# class (an internal function leaking out), when a public class is defined
# without CA_EXPORT (its out-of-line members would be hidden and its users
# would not link), or when a class marked CA_EXPORT that has symbols of its
# own in the library is missing from its exports. A class defined wholly
# in its header has no symbols at all.
set -euo pipefail
lib=$1 headers=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

classes=$(find "$headers" -name '*.h' -exec sed -n -E \
  's/^class +(CA_EXPORT +)?([A-Za-z_][A-Za-z0-9_]*)( +final)? *(:|\{).*/\2/p' {} + | sort -u)
[ -n "$classes" ] || fail "no class definitions found under $headers"

symbols=$(nm -D --defined-only -C "$lib" | sed -E 's/^[0-9a-f]* +[A-Za-z] +//' | sort -u)
[ -n "$symbols" ] || fail "nm lists no dynamic symbols in $lib"

# Free functions of the interface, declared CA_EXPORT in the public headers.
functions=$(find "$headers" -name '*.h' -exec sed -n -E \
  's/^CA_EXPORT +[^(]*[^A-Za-z0-9_(]([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/p' {} + | sort -u)

# The linker's own markers are in every shared library; so are the standard
# library's templates that the library instantiates (a std::vector of its
# own), which the C++ runtime's headers mark for export.
pattern='^(__bss_start|_edata|_end|_init|_fini)$|^([^ (]+ )?std::'
for f in $functions; do
  pattern+="|^$f\\("
done
for c in $classes; do
  pattern+="|^$c::|^(vtable|VTT|typeinfo|typeinfo name|construction vtable) for $c\$|^(non-)?virtual thunk to $c::"
done
stray=$(grep -Ev "$pattern" <<<"$symbols" || true)
[ -z "$stray" ] || fail "$lib exports symbols outside the public classes:
$stray"

unmarked=$(find "$headers" -name '*.h' -exec sed -n -E \
  's/^class +([A-Za-z_][A-Za-z0-9_]*)( +final)? *(:|\{).*/\1/p' {} + | sort -u)
[ -z "$unmarked" ] || fail "public classes defined without CA_EXPORT (declare them class CA_EXPORT ...):" $unmarked

# A marked class whose members are defined in the library must show up.
internal=$(nm -C --defined-only "$lib" | sed -E 's/^[0-9a-f]* +[A-Za-z] +//' | sort -u)
missing=
for c in $classes; do
  grep -qE "^$c::" <<<"$internal" || continue
  grep -qE "^$c::|^(vtable|typeinfo) for $c\$" <<<"$symbols" || missing+=" $c"
done
[ -z "$missing" ] || fail "public classes not exported by $lib:$missing"

missing=
for f in $functions; do
  grep -qE "^$f\\(" <<<"$symbols" || missing+=" $f"
done
[ -z "$missing" ] || fail "public functions not exported by $lib:$missing"

echo "PASS: $lib exports the $(wc -w <<<"$classes") public classes, the $(wc -w <<<"$functions") public functions and nothing else"
