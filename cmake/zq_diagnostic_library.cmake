# zq_add_diagnostic_library() defines ZENQUIL_diag: ZENQUIL.dll with the DebugTrace that writes
# through OutputDebugStringW, so that tests can read what it reports. It keeps the module name
# "ZENQUIL" and therefore lives in its own folder, bin/diag.
#
# zq_place_beside_diagnostic_library(target) puts an executable into bin/diag and copies the
# DLLs it loads at start-up next to it, so that it finds the diagnostic ZENQUIL first.
function(zq_add_diagnostic_library)
  if(TARGET ZENQUIL_diag)
    return()
  endif()
  zq_add_zenquil(ZENQUIL_diag zenquil_trace_diag)
  set_target_properties(ZENQUIL_diag PROPERTIES
    OUTPUT_NAME ZENQUIL
    RUNTIME_OUTPUT_DIRECTORY ${ZQ_OUTPUT_DIR}/diag
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/diag)
endfunction()

function(zq_place_beside_diagnostic_library target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZQ_OUTPUT_DIR}/diag)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_RUNTIME_DLLS:${target}>
            $<TARGET_FILE_DIR:${target}>
    COMMAND_EXPAND_LISTS)
endfunction()
