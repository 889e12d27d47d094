# torvane_precompile(target <header>...): precompiles the headers for the target's files.
# A build may turn them off (-DTORVANE_PCH=OFF) to check that every file names what it uses.
option(TORVANE_PCH "Precompile the common Qt, GoogleTest and standard headers" ON)

function(torvane_precompile target)
  if(TORVANE_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# target_precompile_headers(... REUSE_FROM donor), when precompiled headers are on.
function(torvane_precompile_like target donor)
  if(TORVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()
