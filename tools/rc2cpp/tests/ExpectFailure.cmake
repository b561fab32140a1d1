# Runs rc2cpp on a malformed script: it must fail, name the file and line, and leave no output.
execute_process(COMMAND ${RC2CPP} ${SCRIPT} -o ${OUTPUT} --header h.h --function f
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "rc2cpp accepted ${SCRIPT}")
endif()
if(NOT errors MATCHES "malformed\\.rc:6: error: expected ',' ")
  message(FATAL_ERROR "unexpected diagnostic: ${errors}")
endif()
if(EXISTS ${OUTPUT})
  message(FATAL_ERROR "rc2cpp left ${OUTPUT} behind")
endif()
