# Installs the build tree into a fresh prefix and builds examples/embed against it, once through
# find_package(Vornel) and once through pkg-config, then runs the program's check.
#   BUILD: the build tree   SOURCE: the project   WORK: a folder this test may replace
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

# find_package(Vornel COMPONENTS Widgets) gives Vornel::Widgets.
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/embed -B ${WORK}/embed -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/embed)
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${WORK} ${WORK}/embed/embed --check)

# The pkg-config files give the same program its flags.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
          ${PKG_CONFIG} --cflags --libs vornel-widgets
  RESULT_VARIABLE status OUTPUT_VARIABLE flags ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config vornel-widgets: ${error}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -std=c++20 -fPIC ${SOURCE}/examples/embed/main.cpp ${flags} -o ${WORK}/embed-pc)
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${WORK} ${WORK}/embed-pc --check)
