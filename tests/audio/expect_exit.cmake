# Runs rimefold-sounds and checks its exit status and what it printed.
#   -DTOOL=program -DARGS="a|b|c" -DEXPECT=status [-DMATCH=regex]
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${TOOL} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL EXPECT)
  message(FATAL_ERROR "rimefold-sounds ${args}: exit ${rc}, expected ${EXPECT}\n${out}${err}")
endif()
if(DEFINED MATCH AND NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "rimefold-sounds ${args}: output does not match '${MATCH}'\n${out}${err}")
endif()
