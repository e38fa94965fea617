# Installs the build tree into a fresh prefix and builds against that prefix alone: the installed
# headers, every C++ snippet of the README and docs/, examples/embed once through find_package(Vornel)
# and once through pkg-config (each run checks itself), and examples/quickstart, the README's quick
# start.
#   BUILD: the build tree   SOURCE: the project   WORK: a folder this test may replace
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
include(${CMAKE_CURRENT_LIST_DIR}/consumer.cmake)

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

# Nothing generic on a user's include path: one folder, Vornel, under include/.
file(GLOB top RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT top STREQUAL "Vornel")
  message(FATAL_ERROR "include/ holds ${top}, not Vornel alone")
endif()

build_headers_and_snippets(${prefix} ${WORK}/consumer)
build_embed(${prefix} ${WORK}/embed)
build_quickstart(${prefix} ${WORK}/quickstart)
