#!/usr/bin/env bash
# Runs a GoogleTest program once, for all its cases, writing their results
# to an XML file that the per-case tests of ctest read (gtest_case.awk):
# one process per program is much faster than one per case, and ctest
# still names each case that fails.
#
#   gtest_run.sh RESULTS-PREFIX COMMAND...
#       writes RESULTS-PREFIX.xml (GoogleTest's report) and RESULTS-PREFIX.log
#       (everything the program printed)
#
# Fails when the program gave no report (it died: a crash, a sanitizer's
# report, a timeout), or when it ended badly although every case passed (a
# leak reported at exit, say): then no case result tells what went wrong,
# and this test's output does. Cases that fail are left to their own tests.
set -uo pipefail
prefix=$1
shift
rm -f "$prefix.xml" "$prefix.log"
"$@" --gtest_output="xml:$prefix.xml" >"$prefix.log" 2>&1
status=$?
if [ ! -s "$prefix.xml" ] || ! grep -q '</testsuites>' "$prefix.xml"; then
  cat "$prefix.log"
  echo "FAIL: the program ended with status $status before it reported its results (see its output above)"
  rm -f "$prefix.xml"
  exit 1
fi
failures=$(sed -n 's/^<testsuites [^>]*failures="\([0-9]*\)".*/\1/p' "$prefix.xml" | head -n 1)
if [ "$status" -ne 0 ] && [ "${failures:-0}" -eq 0 ]; then
  cat "$prefix.log"
  echo "FAIL: every case passed, but the program ended with status $status (see its output above)"
  exit 1
fi
grep -E '^\[==========\]|^\[  (PASSED|FAILED|SKIPPED) +\] [0-9]' "$prefix.log"
exit 0
