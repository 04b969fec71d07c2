# Checks one program's --help, --version and a wrong argument.   -DTOOL=program
get_filename_component(name "${TOOL}" NAME)

execute_process(COMMAND ${TOOL} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage: ${name}" OR NOT err STREQUAL "")
  message(FATAL_ERROR "${name} --help: exit ${rc}, expected 0 and the usage on stdout\n${out}${err}")
endif()

execute_process(COMMAND ${TOOL} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^${name} [0-9]+\\.[0-9]+\\.[0-9]+\n$" OR NOT err STREQUAL "")
  message(FATAL_ERROR "${name} --version: exit ${rc}, expected 0 and one line '${name} X.Y.Z'\n${out}${err}")
endif()

foreach(wrong IN ITEMS --no-such-option --version=2)
  execute_process(COMMAND ${TOOL} ${wrong} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^${name}: [^\n]+\nTry '${name} --help'.\n$")
    message(FATAL_ERROR "${name} ${wrong}: exit ${rc}, expected 2, one line and \"Try '${name} --help'.\"\n${out}${err}")
  endif()
endforeach()
