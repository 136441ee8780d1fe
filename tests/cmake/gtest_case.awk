# One case of a GoogleTest program that gtest_run.sh ran: passes, fails or
# is skipped as the case did in that run, printing what the program printed
# during the case when it did not pass. One awk process per case, nothing
# else: a few milliseconds.
#
#   awk -v results=RESULTS-PREFIX -v name=SUITE.NAME -f gtest_case.awk
#
# Exits 0 (passed), 1 (failed, or no result: the program stopped before the
# case) or 77 (skipped; ctest's SKIP_RETURN_CODE).
function no_result(why) {
  print "FAIL: " why " (see the test of the whole program, " program ")"
  exit 1
}
# What the program printed during the case, from its log.
function printed(   line, inside) {
  while ((getline line < (results ".log")) > 0) {
    if (line == "[ RUN      ] " name) inside = 1
    if (inside) print line
    if (inside && (index(line, "[       OK ] " name " ") == 1 || index(line, "[  FAILED  ] " name " ") == 1 ||
                   index(line, "[  SKIPPED ] " name " ") == 1 || line == "[  FAILED  ] " name)) break
  }
}
BEGIN {
  program = results
  sub(/.*\//, "", program)
  suite = name
  sub(/\..*/, "", suite)
  test = substr(name, length(suite) + 2)
  state = ""
  status = getline line < (results ".xml")
  if (status < 0) no_result("no results: the run of the whole program failed")
  do {
    # The case's element: its attributes on its first line; a failure or a
    # skip comes before its closing tag.
    if (!inside && index(line, "<testcase name=\"" test "\"") && index(line, "classname=\"" suite "\"")) {
      inside = 1
      state = "passed"
      if (index(line, "result=\"skipped\"")) state = "skipped"
      if (match(line, / time="[0-9.]*"/)) time = substr(line, RSTART + 7, RLENGTH - 8)
    }
    if (inside && index(line, "<failure")) state = "failed"
    if (inside && (line ~ /\/>[ \t]*$/ || index(line, "</testcase>"))) break
  } while ((getline line < (results ".xml")) > 0)
  if (state == "") no_result("no result: the program did not run this case")
  if (state == "passed") {
    print "passed in " time " s"
    exit 0
  }
  printed()
  exit state == "skipped" ? 77 : 1
}
