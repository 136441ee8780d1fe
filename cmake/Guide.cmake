# The teacher's documents as HTML pages, built with the program: the guide,
# the lesson plan, the student worksheets, the quiz, its answer keys and the
# marking rubric (docs/*.md), each a standalone
# page beside the pictures it shows. The program opens the guide with F1
# (app/guide.h): installed, from <prefix>/share/doc/tolvane/; run from the
# build folder, from the build's copy in guia/ beside the executable.
#
# Included by the top-level CMakeLists.txt with the program's targets.
# Sets TOLVANE_GUIDE_FILES (what Packaging.cmake installs),
# TOLVANE_GUIDE_INSTALL_DIR (where to), TOLVANE_GUIDE_BUILD_DIR (the
# build's copy) and TOLVANE_GUIDE_HANDOUTS (the pages students write on).
#
# The converter runs on the build machine only; the pages are plain HTML
# that any package of the program can carry as they are.

include(GNUInstallDirs)
find_program(TOLVANE_MARKDOWN cmark-gfm)
if(NOT TOLVANE_MARKDOWN)
  message(FATAL_ERROR "cmark-gfm, which turns the teacher's guide into HTML, was not found "
    "(Debian: apt-get install cmark-gfm; scripts/deps.sh lists it)")
endif()

set(TOLVANE_GUIDE_BUILD_DIR ${PROJECT_BINARY_DIR}/guia)
set(guide_sources ${PROJECT_SOURCE_DIR}/docs)
set(guide_pages guia-do-professor plano-de-aula folha-do-aluno folha-do-aluno-raios-x questionario gabarito rubrica)
# The handouts students write on: each prints on one A4 page, with cells
# tall enough for handwriting (the stylesheet's class "folha"; the tests
# print them).
set(TOLVANE_GUIDE_HANDOUTS folha-do-aluno folha-do-aluno-raios-x questionario)
set(guide_images window.png notebook.png ring.png)
set(guide_style ${guide_sources}/guia.css)
set(guide_script ${CMAKE_CURRENT_LIST_DIR}/GuidePage.cmake)

set(TOLVANE_GUIDE_FILES)
foreach(page ${guide_pages})
  set(html ${TOLVANE_GUIDE_BUILD_DIR}/${page}.html)
  set(classes ${page})
  if(page IN_LIST TOLVANE_GUIDE_HANDOUTS)
    string(APPEND classes " folha")
  endif()
  add_custom_command(OUTPUT ${html}
    COMMAND ${CMAKE_COMMAND} -DCONVERTER=${TOLVANE_MARKDOWN} -DSOURCE=${guide_sources}/${page}.md
      -DSTYLE=${guide_style} -DOUTPUT=${html} -DCLASSES=${classes} -P ${guide_script}
    DEPENDS ${guide_sources}/${page}.md ${guide_style} ${guide_script}
    COMMENT "Teacher's documents: ${page}.html" VERBATIM)
  # The Markdown goes along: a teacher can adapt a page in any text editor.
  list(APPEND TOLVANE_GUIDE_FILES ${html} ${guide_sources}/${page}.md)
endforeach()
foreach(image ${guide_images})
  set(copy ${TOLVANE_GUIDE_BUILD_DIR}/${image})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${guide_sources}/${image} ${copy}
    DEPENDS ${guide_sources}/${image} VERBATIM)
  list(APPEND TOLVANE_GUIDE_FILES ${copy})
endforeach()
add_custom_target(teacher_guide ALL DEPENDS ${TOLVANE_GUIDE_FILES})
file(MAKE_DIRECTORY ${TOLVANE_GUIDE_BUILD_DIR})

# Where the pages are installed, beside the package's other documents.
set(TOLVANE_GUIDE_INSTALL_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tolvane)
# Where the program looks for them, relative to its own folder
# (../share/doc/tolvane in the usual layout), and for the build's copy.
if(IS_ABSOLUTE ${TOLVANE_GUIDE_INSTALL_DIR})
  set(guide_installed ${TOLVANE_GUIDE_INSTALL_DIR})
else()
  set(guide_installed ${CMAKE_INSTALL_PREFIX}/${TOLVANE_GUIDE_INSTALL_DIR})
endif()
file(RELATIVE_PATH guide_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${guide_installed})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/app/guide.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TOLVANE_GUIDE_INSTALLED="${guide_from_program}" TOLVANE_GUIDE_BUILT="guia")
