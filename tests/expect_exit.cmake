# Runs a command-line program and checks its exit status and, optionally, what it printed.
#   -DTOOL=program -DARGS="a|b|c" -DEXPECT=status [-DMATCH=regex]
string(REPLACE "|" ";" args "${ARGS}")
get_filename_component(name "${TOOL}" NAME)
execute_process(COMMAND ${TOOL} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL EXPECT)
  message(FATAL_ERROR "${name} ${args}: exit ${rc}, expected ${EXPECT}\n${out}${err}")
endif()
if(DEFINED MATCH AND NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "${name} ${args}: output does not match '${MATCH}'\n${out}${err}")
endif()
