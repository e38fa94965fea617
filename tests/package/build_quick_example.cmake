# Installs the build tree into a fresh prefix and builds examples/quick against it (the QML
# module found through find_package(Vornel COMPONENTS Quick)), then plays the form offscreen:
# it checks what its fields hold and writes quick.png.
#   BUILD: the build tree   SOURCE: the project   WORK: a folder this test may replace
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${out}")
  endif()
  message(STATUS "${out}")
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/quick -B ${WORK}/quick -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/quick)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen
          QT_QUICK_BACKEND=software HOME=${WORK} ${WORK}/quick/quick_form --check
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/quick.png)
  message(FATAL_ERROR "quick_form --check: ${status}\n${out}${error}")
endif()
message(STATUS "${out}")
