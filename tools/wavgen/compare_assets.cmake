# Runs the generator into a scratch folder and compares every cue with the committed one.
file(REMOVE_RECURSE ${FRESH})
file(MAKE_DIRECTORY ${FRESH})
execute_process(COMMAND ${GENERATOR} ${FRESH} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${_rc}")
endif()
foreach(cue hit explo zindel zindel2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${cue}.wav ${ASSETS}/${cue}.wav
                  RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    message(FATAL_ERROR "assets/sounds/${cue}.wav differs from the generator's; run `ninja torvane_wavs`")
  endif()
endforeach()
