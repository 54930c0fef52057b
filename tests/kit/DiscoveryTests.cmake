# Checks of the test discovery (cmake/OvkDiscoverTests.cmake), run by
# `cmake -P` with a stand-in program whose listing is a fixture: every
# compiled test gets an entry or a failing one, variants and suite locks
# land where they belong.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -P DiscoveryTests.cmake
cmake_minimum_required(VERSION 3.20)

# ctest's commands, recorded instead of run.
function(add_test name)
  set_property(GLOBAL APPEND PROPERTY RECORDED_TESTS "${name}")
  set_property(GLOBAL PROPERTY "RECORDED_COMMAND_${name}" "${ARGN}")
endfunction()
function(set_tests_properties name)
  set_property(GLOBAL PROPERTY "RECORDED_PROPERTIES_${name}" "${ARGN}")
endfunction()

set(failures 0)
macro(fail what)
  message(SEND_ERROR "${case}: ${what}")
  math(EXPR failures "${failures} + 1")
endmacro()
macro(expect_equal actual expected what)
  if(NOT "${actual}" STREQUAL "${expected}")
    fail("${what}: got [${actual}], want [${expected}]")
  endif()
endmacro()
macro(expect_match value regex what)
  if(NOT "${value}" MATCHES "${regex}")
    fail("${what}: [${value}] does not match [${regex}]")
  endif()
endmacro()
macro(expect_no_match value regex what)
  if("${value}" MATCHES "${regex}")
    fail("${what}: [${value}] matches [${regex}]")
  endif()
endmacro()

set(listing [[Running main() from gtest_main.cc
Alpha.
  One
  Two
Inst/Beta.  # TypeParam = int
  Three/0  # GetParam() = [1;2]
  Three/1  # GetParam() = [3;4]
LocaleZh.
  Four
]])

# Runs the discovery for one program made of the listing and the settings
# given as variables; leaves the entries in RECORDED_TESTS.
function(discover case rc)
  set(dir "${WORK}/${case}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  # The "program" prints the listing and exits with rc; sh is the "emulator".
  file(WRITE "${dir}/listing.txt" "${listing}")
  # With fail_first set, the first start fails with that code and later ones list.
  set(first "")
  if(DEFINED fail_first)
    set(first "[ -e '${dir}/started' ] || { touch '${dir}/started'; exit ${fail_first}; }\n")
  endif()
  file(WRITE "${dir}/program.sh" "${first}cat '${dir}/listing.txt'\nexit ${rc}\n")
  set_property(GLOBAL PROPERTY RECORDED_TESTS "")
  set(OVK_PROGRAM demo_tests)
  set(OVK_EXE "${dir}/program.sh")
  set(OVK_EMULATOR sh)
  set(OVK_WORKDIR "${dir}")
  set(OVK_LISTING "${dir}/demo.list")
  set(OVK_CACHE "${dir}/demo.tests.cmake")
  set(OVK_SETTINGS "${dir}/demo.cmake")
  set(OVK_CMAKE "${CMAKE_COMMAND}")
  set(OVK_TIMEOUT 300)
  include("${SOURCE}/cmake/OvkDiscoverTests.cmake")
endfunction()

function(entry name out_command out_properties)
  get_property(tests GLOBAL PROPERTY RECORDED_TESTS)
  if(NOT name IN_LIST tests)
    set(${out_command} "<none>" PARENT_SCOPE)
    return()
  endif()
  get_property(command GLOBAL PROPERTY "RECORDED_COMMAND_${name}")
  get_property(properties GLOBAL PROPERTY "RECORDED_PROPERTIES_${name}")
  set(${out_command} "${command}" PARENT_SCOPE)
  set(${out_properties} "${properties}" PARENT_SCOPE)
endfunction()

# One entry per suite; a variant runs its tests again in its environment;
# locks only where their pattern matches.
set(case variants)
set(OVK_PER_TEST FALSE)
set(OVK_SUITE_LOCKS "ovk_desktop=Beta;shared=*;files=*;files=!Inst/Beta")
set(OVK_VARIANTS default zh)
set(OVK_VARIANT_default_SUFFIX "")
set(OVK_VARIANT_default_FILTER "-Locale*:Alpha.Two")
set(OVK_VARIANT_default_ENV "")
set(OVK_VARIANT_default_LOCKS "")
set(OVK_VARIANT_zh_SUFFIX ".zh")
set(OVK_VARIANT_zh_FILTER "LocaleZh.*:Alpha.Tw?")
set(OVK_VARIANT_zh_ENV "LANG=zh_CN.UTF-8")
set(OVK_VARIANT_zh_LOCKS "")
discover(${case} 0)
get_property(tests GLOBAL PROPERTY RECORDED_TESTS)
expect_equal("${tests}" "demo_tests.Alpha;demo_tests.Inst/Beta;demo_tests.zh.Alpha;demo_tests.zh.LocaleZh" "entries")
entry(demo_tests.Alpha command properties)
expect_match("${command}" "--gtest_filter=Alpha[.]One;" "a partly run suite names its tests")
expect_no_match("${properties}" "ovk_desktop" "Alpha takes no desktop")
expect_match("${properties}" "RESOURCE_LOCK;shared" "every suite takes the shared lock")
entry(demo_tests.Inst/Beta command properties)
expect_match("${command}" "--gtest_filter=Inst/Beta[.][*]" "a whole suite runs by its name")
expect_match("${properties}" "ovk_desktop" "Beta takes the desktop")
expect_no_match("${properties}" "RESOURCE_LOCK;(.*;)?files(;|$)" "Beta is excepted from the files lock")
entry(demo_tests.Alpha command properties)
expect_match("${properties}" "RESOURCE_LOCK;(.*;)?files(;|$)" "Alpha takes the files lock")
entry(demo_tests.zh.LocaleZh command properties)
expect_match("${properties}" "LANG=zh_CN[.]UTF-8" "the variant's environment")

# A test that no run reaches is a failing entry that names it.
set(case unreached)
set(OVK_VARIANTS default)
discover(${case} 0)
entry(demo_tests.NOT_RUN command properties)
expect_match("${properties}" "WILL_FAIL;TRUE" "NOT_RUN fails")
list(GET command 3 note)
file(READ "${note}" text)
expect_match("${text}" "LocaleZh[.]Four" "NOT_RUN names the tests")
expect_match("${text}" "Alpha[.]Two" "NOT_RUN names the tests")

# One entry per test when asked.
set(case per_test)
set(OVK_PER_TEST TRUE)
set(OVK_VARIANT_default_FILTER "*")
discover(${case} 0)
get_property(tests GLOBAL PROPERTY RECORDED_TESTS)
list(LENGTH tests n)
expect_equal("${n}" "5" "five tests, five entries")
entry(demo_tests.Inst/Beta.Three/1 command properties)
expect_match("${command}" "--gtest_filter=Inst/Beta[.]Three/1;" "per test filter")

# A program run in a fresh prefix: its entries start through the runner (the
# wrapper and its template, each an argument before the program), while the
# listing still goes through the emulator.
set(case fresh_prefix)
set(OVK_RUNNER "/src/tools/wine-fresh;/build/wine-template")
discover(${case} 0)
entry(demo_tests.Alpha.One command properties)
expect_match("${command}" "^/src/tools/wine-fresh;/build/wine-template;[^;]*/program[.]sh;--gtest_filter=Alpha[.]One;"
             "the runner before the program")
unset(OVK_RUNNER)

# A program that cannot be listed, or lists nothing, fails.
set(case broken)
discover(${case} 3)
get_property(tests GLOBAL PROPERTY RECORDED_TESTS)
expect_equal("${tests}" "demo_tests.NOT_LISTED" "a failed listing")
# A start that fails once (many programs starting under Wine at once) is
# listed again on its own.
set(case failed_once)
set(fail_first 5)
discover(${case} 0)
unset(fail_first)
get_property(tests GLOBAL PROPERTY RECORDED_TESTS)
expect_match("${tests}" "demo_tests[.]Alpha" "listed on the second start")
expect_no_match("${tests}" "NOT_LISTED" "listed on the second start")
set(case empty)
set(listing "Running main() from gtest_main.cc\n")
discover(${case} 0)
get_property(tests GLOBAL PROPERTY RECORDED_TESTS)
expect_equal("${tests}" "demo_tests.NO_TESTS" "an empty listing")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} discovery checks failed")
endif()
message(STATUS "discovery checks passed")
