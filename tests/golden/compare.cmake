# Replays one golden key script in a fresh folder holding the assets (and a high-score
# fixture if there is one) and compares the trace with the expected one byte for byte.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${ASSETS}/graphics ${ASSETS}/sounds DESTINATION ${WORK})
if(EXISTS ${HIGHSCORE})
  configure_file(${HIGHSCORE} ${WORK}/highscore.dat COPYONLY)
endif()
execute_process(COMMAND ${REPLAY} --dir ${WORK} ${SCRIPT}
  OUTPUT_FILE ${WORK}/actual.trace RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay exited with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${WORK}/actual.trace
  RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff ${EXPECTED} ${WORK}/actual.trace OUTPUT_VARIABLE d)
  string(SUBSTRING "${d}" 0 3000 d)
  message(FATAL_ERROR "trace differs from ${EXPECTED}:\n${d}")
endif()
