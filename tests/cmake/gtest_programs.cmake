# tolvane_gtest_program(TARGET LABEL [PREFIX COMMAND...]): the tests of one
# GoogleTest program, run as one process.
#
# ctest gets a test named TARGET that runs the program once, all its cases
# (tests/cmake/gtest_run.sh), and one test per case, named as GoogleTest
# names it (Suite.Name), that reports that case's result from the run's
# report (tests/cmake/gtest_case.awk) and, when it failed, what the program
# printed during it. The cases are listed by the program itself when ctest
# starts, as gtest_discover_tests() would, so a new case needs no edit
# here. `ctest -R Suite.Name` runs the whole program first (a fixture) and
# reports the cases asked for.
#
# PREFIX: a command the program runs under (a private X server, say),
# before the environment of the tests (TEST_ENV_COMMAND).
#
# One process per program: a case no longer starts the program, the
# toolkit and its fonts of its own (about 40 ms each, and far more under
# the sanitizers), and the run takes one core for a few seconds instead of
# every core for many. A case that needs a process of its own (state that
# cannot be undone) belongs in a program of its own.
set(TOLVANE_GTEST_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})
find_program(AWK_PROGRAM awk REQUIRED)

function(tolvane_gtest_program target label)
  cmake_parse_arguments(arg "" "" "PREFIX" ${ARGN})
  set(results ${CMAKE_CURRENT_BINARY_DIR}/results/${target})
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/results)
  add_test(NAME ${target}
    COMMAND bash ${TOLVANE_GTEST_SCRIPTS}/gtest_run.sh ${results} ${arg_PREFIX} ${TEST_ENV_COMMAND}
            $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES FIXTURES_SETUP ${target}_results LABELS ${label} TIMEOUT 1200)

  # Read by ctest when it starts: the program lists its cases.
  set(list_command ${TEST_ENV_COMMAND} $<TARGET_FILE:${target}> --gtest_list_tests)
  string(REPLACE ";" "\" \"" list_command "\"${list_command}\"")
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake CONTENT "
execute_process(COMMAND ${list_command} OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  # Not built, or it cannot start: the test of the whole program says so.
  return()
endif()
string(REGEX REPLACE \"#[^\\n]*\" \"\" listed \"\${listed}\")
string(REPLACE \"\\n\" \";\" lines \"\${listed}\")
set(suite \"\")
foreach(line IN LISTS lines)
  string(STRIP \"\${line}\" name)
  if(name STREQUAL \"\")
    continue()
  elseif(NOT line MATCHES \"^ \")
    set(suite \"\${name}\")
  else()
    set(case \"\${suite}\${name}\")
    add_test(\"\${case}\" ${AWK_PROGRAM} -v \"results=${results}\" -v \"name=\${case}\" -f \"${TOLVANE_GTEST_SCRIPTS}/gtest_case.awk\")
    set_tests_properties(\"\${case}\" PROPERTIES FIXTURES_REQUIRED ${target}_results LABELS ${label} SKIP_RETURN_CODE 77)
    if(case MATCHES \"(^|\\\\.)DISABLED_\")
      set_tests_properties(\"\${case}\" PROPERTIES DISABLED TRUE)
    endif()
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake)
endfunction()
