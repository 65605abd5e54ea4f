# Read by ctest (a test include file): lists the test program's tests and
# adds one test per test suite, which runs the whole suite in one process.
# A suite's fixture builds its company once for all its tests, and a program
# starts once a suite instead of once a test. The suites named in the list
# file keep one process per test: their tests rely on a fresh process (a
# company, a cache or a folder of their own).
#
# Set by the includer: prog (the program), label, timeout, cmake (the cmake
# program: ctest does not define CMAKE_COMMAND), per_test (the list file).
get_filename_component(_name "${prog}" NAME)
if(NOT EXISTS "${prog}")
  add_test("${_name}_NOT_BUILT" "${_name}_NOT_BUILT")
  return()
endif()
execute_process(
  COMMAND "${cmake}" -E env QT_QPA_PLATFORM=offscreen "${prog}" --gtest_list_tests
  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc TIMEOUT 120)
if(NOT _rc EQUAL 0)
  add_test("${_name}_NOT_LISTED" "${prog}" --gtest_list_tests)
  set_tests_properties("${_name}_NOT_LISTED" PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  return()
endif()

set(_per_test "")
if(EXISTS "${per_test}")
  file(STRINGS "${per_test}" _per_test REGEX "^[^#]")
endif()

macro(_trv_add name filter)
  add_test("${name}" "${prog}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS "${label}"
    TIMEOUT "${timeout}")
endmacro()

string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_suite "")
set(_split OFF)
foreach(_line IN LISTS _lines)
  # "Suite." or "Prefix/Suite.  # TypeParam = ..." start a suite; its tests
  # follow, indented ("  Test" or "  Test/0  # GetParam() = ...").
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    list(FIND _per_test "${_name}:${_suite}" _at)
    if(_at GREATER -1)
      set(_split ON)
    else()
      set(_split OFF)
      _trv_add("${_suite}" "${_suite}.*")
    endif()
  elseif(_split AND _line MATCHES "^  ([^ ]+)")
    _trv_add("${_suite}.${CMAKE_MATCH_1}" "${_suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
