# zq_split_debug_info(TARGET): after each link, moves the target's debug information into
# "<file>.debug" beside it (found again by debuggers through a debug link). Wine reads a module's
# every section when it loads it, debug sections too: a program that starts many times, as the
# host's terminal commands do, would read tens of megabytes of them at each start.
find_program(ZQ_OBJCOPY NAMES i686-w64-mingw32-objcopy REQUIRED)
function(zq_split_debug_info target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${ZQ_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${ZQ_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
