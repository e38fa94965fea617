# The API reference, made by Doxygen from the public headers' comments into build/.../docs/html
# (the `docs` target, `./run docs`) and installed as the vornel-doc package's files. The public
# headers are those users include as <Vornel/NAME> (VORNEL_PUBLIC_HEADERS, cmake/Install.cmake);
# the other installed headers, under <Vornel/DIR/...>, are what those include and not documented.
# tools/doc_filter reads the headers' `//` comments as documentation; the docs.undocumented test
# fails on a public class or function without one. Qt's classes link to Qt 6's documentation
# through a tag file written from the headers (cmake/QtTagFile.cmake).
find_package(Doxygen 1.9 QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Vornel: Doxygen not found, the API reference is not made")
  return()
endif()

set(VORNEL_DOCS_DIR ${PROJECT_BINARY_DIR}/docs)
list(TRANSFORM VORNEL_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/src/ OUTPUT_VARIABLE headers)
file(CONFIGURE OUTPUT ${VORNEL_DOCS_DIR}/public-headers.txt CONTENT "${VORNEL_PUBLIC_HEADER_MAP}"
     @ONLY)
set(pages ${PROJECT_SOURCE_DIR}/docs/reference/mainpage.md)
list(JOIN headers " " VORNEL_DOCS_INPUT)
string(APPEND VORNEL_DOCS_INPUT " ${pages}")
configure_file(cmake/Doxyfile.in ${VORNEL_DOCS_DIR}/Doxyfile @ONLY)
# The check reads the same headers, writing a reference of its own (without Qt's links) where no
# one reads it; any warning fails it.
file(CONFIGURE OUTPUT ${VORNEL_DOCS_DIR}/Doxyfile-check CONTENT
"@INCLUDE = ${VORNEL_DOCS_DIR}/Doxyfile
OUTPUT_DIRECTORY = ${VORNEL_DOCS_DIR}/check
TAGFILES =
SEARCHENGINE = NO
WARN_AS_ERROR = FAIL_ON_WARNINGS
" @ONLY)
set(VORNEL_DOXYGEN ${DOXYGEN_EXECUTABLE} CACHE INTERNAL "")

set(qt_headers "")
if(TARGET Qt6::Widgets)
  set(qt_headers ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS})
endif()
add_custom_command(
  OUTPUT ${VORNEL_DOCS_DIR}/html/index.html
  COMMAND ${CMAKE_COMMAND} "-DHEADERS=${headers}" -DQT_HEADERS=${qt_headers}
          -DOUTPUT=${VORNEL_DOCS_DIR}/qt6.tags -P ${PROJECT_SOURCE_DIR}/cmake/QtTagFile.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VORNEL_DOCS_DIR}/html
  COMMAND ${DOXYGEN_EXECUTABLE} ${VORNEL_DOCS_DIR}/Doxyfile
  DEPENDS ${headers} ${pages} ${PROJECT_SOURCE_DIR}/tools/doc_filter
          ${PROJECT_SOURCE_DIR}/cmake/QtTagFile.cmake ${PROJECT_SOURCE_DIR}/cmake/Doxyfile.in
  COMMENT "Making the API reference (build/.../docs/html)" VERBATIM)
# Part of the build, so that `cmake --install` and cpack find it made (a few seconds, and only
# when a public header changes).
add_custom_target(docs ALL DEPENDS ${VORNEL_DOCS_DIR}/html/index.html)

install(DIRECTORY ${VORNEL_DOCS_DIR}/html/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vornel-doc/html COMPONENT doc)
