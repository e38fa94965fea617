# Runs tools/check_layers over the fixture tree tests/layers/tree, whose files include other
# layers in every way a source can spell an include: it must fail and say what tree.err holds,
# one line for each include that does not point down (and none for those that do).
#   CHECK (tools/check_layers) TREE (the fixture's folder) EXPECTED (tree.err)
execute_process(COMMAND ${CHECK} ${TREE} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "check_layers exited with ${status} over the fixture, not 1:\n${out}${err}")
endif()
if(NOT err STREQUAL expected)
  message(FATAL_ERROR
          "check_layers said over the fixture:\n${err}\nwhere ${EXPECTED} holds:\n${expected}")
endif()
