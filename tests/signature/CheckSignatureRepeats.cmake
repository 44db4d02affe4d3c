# Runs the signature program twice: both runs must end every game and print the same hashes,
# or the signature could not tell a changed behaviour from chance.
foreach(run 1 2)
  execute_process(COMMAND ${SIGNATURE} RESULT_VARIABLE status OUTPUT_VARIABLE out${run})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the signature program failed (${status}):\n${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two runs gave different signatures:\n${out1}\n${out2}")
endif()
message(STATUS "${out1}")
