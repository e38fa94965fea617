# Runs the documentation check (cmake/Docs.cmake's Doxyfile-check) over tests/docs/house_style.h
# instead of the public headers, and fails unless it names exactly the declarations that header
# leaves without a comment: the house style's comments count as documentation, and nothing else
# does.
#   CONFIG: the check's Doxyfile   SOURCE: the project   WORK: a folder this test may replace
#   DOXYGEN: the doxygen program
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/Doxyfile "@INCLUDE = ${CONFIG}
INPUT = ${SOURCE}/tests/docs/house_style.h
USE_MDFILE_AS_MAINPAGE =
OUTPUT_DIRECTORY = ${WORK}
WARN_AS_ERROR = NO
WARN_LOGFILE = ${WORK}/warnings.txt
")
execute_process(COMMAND ${DOXYGEN} ${WORK}/Doxyfile RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "doxygen failed: ${error}")
endif()
file(STRINGS ${WORK}/warnings.txt warnings)
set(named "")
foreach(warning ${warnings})
  if(warning MATCHES "(Member|Compound) ([A-Za-z_:]+)")
    list(APPEND named ${CMAKE_MATCH_2})
  else()
    message(FATAL_ERROR "an unexpected warning: ${warning}")
  endif()
endforeach()
list(SORT named)
set(expected Body NotMine Undocumented fixture::UndocumentedClass)
if(NOT named STREQUAL expected)
  list(JOIN warnings "\n" all)
  message(FATAL_ERROR "the check named ${named}, not ${expected}:\n${all}")
endif()
