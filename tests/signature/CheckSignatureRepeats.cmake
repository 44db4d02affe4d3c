# cmake -DSIGNATURE=<program> -DRUNS=<n> -P CheckSignatureRepeats.cmake
# Runs the signature program n times: every run must end every game and print the same hashes,
# or the signature could not tell a changed behaviour from chance.
if(NOT RUNS)
  set(RUNS 2)
endif()
foreach(run RANGE 1 ${RUNS})
  execute_process(COMMAND ${SIGNATURE} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the signature program failed (${status}):\n${out}")
  endif()
  if(run EQUAL 1)
    set(first "${out}")
  elseif(NOT out STREQUAL first)
    message(FATAL_ERROR "two runs gave different signatures:\n${first}\n${out}")
  endif()
endforeach()
message(STATUS "${first}")
