# Makes one HTML page of the teacher's documents from its Markdown source:
# a standalone page (UTF-8, lang="pt-BR", the stylesheet carried inside),
# whose links to the other Markdown pages lead to their HTML pages. Run at
# build time by the rules of cmake/Guide.cmake:
#
#   cmake -DCONVERTER=<cmark-gfm> -DSOURCE=<page.md> -DSTYLE=<guia.css>
#         -DOUTPUT=<page.html> [-DCLASSES="<page> folha"] -P GuidePage.cmake
#
# The page's <body> carries CLASSES, by default the source's name, for the
# rules of the stylesheet that belong to one page or to a kind of page
# (the handouts students write on: "folha").
foreach(var CONVERTER SOURCE STYLE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GuidePage.cmake needs -D${var}=...")
  endif()
endforeach()

# GitHub-flavoured Markdown for its tables; raw HTML in the sources is
# dropped (the converter's default), so the pages are what the Markdown says.
execute_process(COMMAND ${CONVERTER} --extension table --to html ${SOURCE}
  OUTPUT_VARIABLE body RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CONVERTER} failed on ${SOURCE}: ${errors}")
endif()

# Links between the pages: "plano-de-aula.md" -> "plano-de-aula.html".
string(REGEX REPLACE "href=\"([A-Za-z0-9_-]+)\\.md\"" "href=\"\\1.html\"" body "${body}")

# The title is the first heading, as written.
file(STRINGS ${SOURCE} heading REGEX "^# " LIMIT_COUNT 1 ENCODING UTF-8)
string(REGEX REPLACE "^# +" "" title "${heading}")
string(REPLACE "&" "&amp;" title "${title}")
string(REPLACE "<" "&lt;" title "${title}")

file(READ ${STYLE} style)
get_filename_component(name ${SOURCE} NAME_WE)
if(NOT DEFINED CLASSES)
  set(CLASSES ${name})
endif()

# Written beside and then renamed, so an interrupted build leaves no half page.
file(WRITE ${OUTPUT}.tmp "<!DOCTYPE html>
<html lang=\"pt-BR\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${title}</title>
<style>
${style}</style>
</head>
<body class=\"${CLASSES}\">
${body}</body>
</html>
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
