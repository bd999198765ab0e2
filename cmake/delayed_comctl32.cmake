# comctl32 imported on first use rather than at process start: its start-up code asks for the
# system's colours and cursors, which makes Wine start a desktop process, so that every terminal
# command of the host would pay for a display it never uses. The delay-import library is made
# from the toolchain's import library (every function it names) with dlltool.
find_library(ZQ_COMCTL32_IMPORT NAMES libcomctl32.a comctl32 REQUIRED)
find_program(ZQ_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
find_program(ZQ_NM NAMES i686-w64-mingw32-nm REQUIRED)
set(ZQ_COMCTL32_DEF ${CMAKE_BINARY_DIR}/comctl32-delayed.def)
set(ZQ_COMCTL32_DELAYED ${CMAKE_BINARY_DIR}/libcomctl32-delayed.a)
execute_process(COMMAND ${ZQ_NM} ${ZQ_COMCTL32_IMPORT} OUTPUT_VARIABLE zq_comctl32_symbols)
string(REGEX MATCHALL "I __imp__[A-Za-z0-9_]+@[0-9]+" zq_comctl32_imports "${zq_comctl32_symbols}")
set(zq_def "LIBRARY COMCTL32.DLL\nEXPORTS\n")
foreach(import IN LISTS zq_comctl32_imports)
  string(REPLACE "I __imp__" "" name "${import}")
  string(APPEND zq_def "  ${name}\n")
endforeach()
file(WRITE ${ZQ_COMCTL32_DEF}.new "${zq_def}")
file(COPY_FILE ${ZQ_COMCTL32_DEF}.new ${ZQ_COMCTL32_DEF} ONLY_IF_DIFFERENT)
add_custom_command(OUTPUT ${ZQ_COMCTL32_DELAYED}
  COMMAND ${ZQ_DLLTOOL} --input-def ${ZQ_COMCTL32_DEF} --dllname COMCTL32.DLL
          --output-delaylib ${ZQ_COMCTL32_DELAYED}
  DEPENDS ${ZQ_COMCTL32_DEF})
add_custom_target(zq_comctl32_delayed_lib DEPENDS ${ZQ_COMCTL32_DELAYED})
add_library(zq_comctl32_delayed INTERFACE)
add_dependencies(zq_comctl32_delayed zq_comctl32_delayed_lib)
target_link_libraries(zq_comctl32_delayed INTERFACE ${ZQ_COMCTL32_DELAYED} delayimp)
