# zq_add_test(NAME src... [LIBS lib...] [LOCK]) builds one GoogleTest executable and registers its
# cases with CTest. LOCK serialises tests that share the product's registry keys or the scratch
# folder of the Wine prefix.
function(zq_add_test name)
  cmake_parse_arguments(ARG "LOCK" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE zqtestsupport ${ARG_LIBS})
  set(props TIMEOUT 120)
  if(ARG_LOCK)
    list(APPEND props RESOURCE_LOCK product_registry)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES ${props})
endfunction()
