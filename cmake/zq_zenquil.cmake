# zq_add_zenquil(NAME TRACE) makes a ZENQUIL.dll named NAME of the library's object libraries,
# the module's entry point and resources, and TRACE, one of the two builds of DebugTrace
# (zenquil_trace or zenquil_trace_diag).
function(zq_add_zenquil name trace)
  add_library(${name} SHARED)
  target_link_libraries(${name} PRIVATE zenquil_code zenquil_internals zenquil_module ${trace})
endfunction()
