# Every test has a time limit, so a hang fails in minutes instead of holding
# CI until its own limit. Tests added in a directory that calls
# kelvarin_test_timeouts() get the default unless they set one of their own;
# GoogleTest cases found at test time get it through kelvarin_discover_tests().
# The test_timeouts test fails naming any test that is left without one.
set(KELVARIN_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run before CTest stops it")

function(kelvarin_apply_default_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${KELVARIN_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# At the end of the calling directory, so tests added anywhere in it count.
macro(kelvarin_test_timeouts)
  cmake_language(DEFER CALL kelvarin_apply_default_timeouts)
endmacro()

# Discovery itself gets room too: a loaded machine starts programs slowly.
function(kelvarin_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${KELVARIN_TEST_TIMEOUT} ${ARGN})
endfunction()
