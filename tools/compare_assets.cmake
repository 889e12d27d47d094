# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a generator into a scratch folder and checks that it makes exactly the committed
# files, byte for byte. -DGENERATOR= -DFRESH= -DASSETS= -DPATTERN= (e.g. *.wav) -DREMAKE=
file(REMOVE_RECURSE ${FRESH})
file(MAKE_DIRECTORY ${FRESH})
execute_process(COMMAND ${GENERATOR} ${FRESH} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${_rc}")
endif()
file(GLOB _made RELATIVE ${FRESH} ${FRESH}/${PATTERN})
file(GLOB _committed RELATIVE ${ASSETS} ${ASSETS}/${PATTERN})
set(_missing ${_made})
list(REMOVE_ITEM _missing ${_committed})
set(_extra ${_committed})
list(REMOVE_ITEM _extra ${_made})
if(_missing OR _extra)
  message(FATAL_ERROR "${ASSETS} lacks [${_missing}] and holds [${_extra}] that the generator "
                      "does not make; run `${REMAKE}`")
endif()
foreach(name ${_made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${name} ${ASSETS}/${name}
                  RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    message(FATAL_ERROR "${ASSETS}/${name} differs from the generator's; run `${REMAKE}`")
  endif()
endforeach()
