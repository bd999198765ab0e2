# zq_add_test(NAME src... [LIBS lib...] [LOCK] [LARGE_ADDRESS_AWARE]) builds one GoogleTest
# executable and registers its cases with CTest. LOCK serialises tests that share the product's
# registry keys or the scratch folder of the Wine prefix. LARGE_ADDRESS_AWARE marks the
# executable so, as the editor is: a 32-bit process with 4 GB of address space.
function(zq_add_test name)
  cmake_parse_arguments(ARG "LOCK;LARGE_ADDRESS_AWARE" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE zqtestsupport ${ARG_LIBS})
  if(ARG_LARGE_ADDRESS_AWARE)
    target_link_options(${name} PRIVATE -Wl,--large-address-aware)
  endif()
  set(prefix "")
  if(ARG_LARGE_ADDRESS_AWARE)
    # The same cases as another executable's: their names tell the two apart.
    set(prefix "LargeAddress.")
  endif()
  # A guard against a hung case, not a speed goal: the byte-by-byte damage of a backup takes some
  # 40 s on a quiet machine and was seen past 90 s under load.
  set(props TIMEOUT 300)
  if(ARG_LOCK)
    list(APPEND props RESOURCE_LOCK product_registry)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_PREFIX "${prefix}"
                       PROPERTIES ${props})
endfunction()
