# Helpers for CTest scripts that run a tool end to end (cmake -P).
#   expect_exit(<code> <command...>)  runs the command, fails unless it exits with <code>, and
#                                     keeps its output in last_output
#   expect_said(<text>)               fails unless last_output contains <text>

function(expect_exit code)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "expected exit ${code}, got ${rc}: ${ARGN}\n${out}${err}")
  endif()
  set(last_output "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_said text)
  string(FIND "${last_output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected the output to say \"${text}\":\n${last_output}")
  endif()
endfunction()
