# The tests built for Windows, to run under Wine (scripts/test windows):
#   headless_tests.exe  every tests/test_*.cpp but the desktop opener's,
#                       whose Windows side (ShellExecuteW) the script checks
#                       with the real program
#   window_tests.exe    the real-window tests of the experiment's window
#                       (its layout and colours, and what sprays show as the
#                       drops move) and of the library's plots (their layout
#                       at every font size, the pixels of scatters and error
#                       bars, their SVG)
# Included by tests/CMakeLists.txt when building for Windows.

add_library(test_support STATIC support/recorder.cpp support/live.cpp)
target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_support PUBLIC caplot::caplot GTest::gtest)

file(GLOB HEADLESS_TESTS CONFIGURE_DEPENDS test_*.cpp)
list(REMOVE_ITEM HEADLESS_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/test_desktop.cpp)
add_executable(headless_tests ${HEADLESS_TESTS})
target_link_libraries(headless_tests PRIVATE test_support tolvane_app GTest::gtest_main PNG::PNG)
add_dependencies(headless_tests teacher_guide)
# The teacher's pages as written and as built, and the spreadsheets' files
# the imports are tested with, through the drive Z: that Wine gives the
# build machine's root folder.
target_compile_definitions(headless_tests PRIVATE TEACHER_PAGES_SOURCE="Z:${PROJECT_SOURCE_DIR}/docs"
  TEACHER_PAGES_BUILT="Z:${TOLVANE_GUIDE_BUILD_DIR}" NOTEBOOK_FIXTURES="Z:${CMAKE_CURRENT_SOURCE_DIR}/fixtures")

add_executable(window_tests window/win_window.cpp window/win_experiment.cpp window/win_plot.cpp
  support/experiment_window.cpp)
target_link_libraries(window_tests PRIVATE test_support tolvane_app GTest::gtest_main PNG::PNG)
