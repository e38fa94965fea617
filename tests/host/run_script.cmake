# Runs one host script and compares its output (and exit status) with the expected file.
# SCRIPT.out holds the expected output; SCRIPT.status, when present, the expected exit status.
# WORK is the folder under which each script gets a working folder of its own.
# The script's home folder is WORK/NAME/home (XDG_DATA_HOME unset); a SCRIPT.registry.json beside
# it is put there as the user's component registry beforehand, and the folder's name is printed
# as "~".
# HOST_OPTIONS (a list) goes before the script: --qt runs it on Qt widgets, with the same output.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(expected_file ${dir}/${name}.out)
set(expected_status 0)
if(EXISTS ${dir}/${name}.status)
  file(READ ${dir}/${name}.status expected_status)
  string(STRIP "${expected_status}" expected_status)
endif()
# Each script runs in a fresh folder of its own (WORK/NAME), holding a copy of the form files
# under forms/, so that the files a script writes never meet another script's or the sources.
set(work ${WORK}/${name}${HOST_OPTIONS})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
if(EXISTS ${dir}/forms)
  file(COPY ${dir}/forms DESTINATION ${work})
endif()
set(home ${work}/home)
file(MAKE_DIRECTORY ${home})
if(EXISTS ${dir}/${name}.registry.json)
  file(MAKE_DIRECTORY ${home}/.local/share/vornel)
  file(COPY_FILE ${dir}/${name}.registry.json ${home}/.local/share/vornel/registry.json)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home} ${HOST} ${HOST_OPTIONS} ${SCRIPT}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
string(REPLACE "${home}" "~" actual "${actual}")
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  set(actual_file ${CMAKE_CURRENT_BINARY_DIR}/${name}${HOST_OPTIONS}.actual)
  file(WRITE ${actual_file} "${actual}")
  execute_process(COMMAND diff -u ${expected_file} ${actual_file})
  message(FATAL_ERROR "output of ${name}.vh differs from ${name}.out")
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "${name}.vh exited with ${status}, expected ${expected_status}")
endif()
