# Test programs: GoogleTest programs whose tests ctest finds by itself.
#
# When ctest starts, every program whose binary is newer than its last
# listing is listed (--gtest_list_tests, through the Wine wrapper, all at
# once) and gets one ctest entry per test suite (or per test with PER_TEST).
# A test that is compiled in therefore always runs: there is no list of names
# to keep. Every test must be reached by at least one run of its program (the
# default run or a variant); tests that no run reaches make a failing entry,
# and so does a program that cannot be listed or lists no tests.
#
# One entry per suite rather than per test: about 150 Wine starts instead of
# about 550 (a start costs 0.05-1 s), while each suite still runs in a process
# of its own, so no suite relies on another's leftovers or on running last,
# and suites of one program run in parallel unless a lock says otherwise.

# ovk_add_test(<name> SOURCES ... [LIBS ...] [PER_TEST] [FRESH_PREFIX]
#              [FILTER <gtest filter>] [ENVIRONMENT var=value ...]
#              [LOCKS lock ...] [TIMEOUT seconds])
#   FILTER limits the default run (the rest is left to variants).
#   LOCKS are ctest resource locks taken by every entry of the program.
#   FRESH_PREFIX: every entry runs in a Wine prefix of its own, copied from a
#   pristine one (tools/wine-fresh), and its tests start the programs from a
#   fresh copy of the installed program folder (testkit::FreshProgramFolder):
#   what a new user has, and nothing a test or a former run prepared. The
#   program folder is installed by tools/build (cmake --install); the kit
#   refuses one older than the build.
#   The shared test kit (tests/kit) is linked into every test program.
function(ovk_add_test name)
  cmake_parse_arguments(T "PER_TEST;FRESH_PREFIX" "FILTER;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ovk_testkit GTest::gtest GTest::gtest_main)
  if(NOT T_FILTER)
    set(T_FILTER "*")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(runner "${CMAKE_CROSSCOMPILING_EMULATOR}")
  if(T_FRESH_PREFIX)
    # One pristine prefix a build tree, made by the first run that needs it.
    set(runner "${CMAKE_SOURCE_DIR}/tools/wine-fresh;${CMAKE_BINARY_DIR}/wine-template")
    add_dependencies(${name} dist)
  endif()
  set_target_properties(${name} PROPERTIES
    OVK_TEST_RUNNER "${runner}"
    OVK_TEST_PER_TEST "${T_PER_TEST}"
    OVK_TEST_TIMEOUT "${T_TIMEOUT}"
    OVK_TEST_DIR "${CMAKE_CURRENT_BINARY_DIR}"
    OVK_TEST_SUITE_LOCKS ""
    OVK_TEST_VARIANTS "default"
    OVK_TEST_VARIANT_default_SUFFIX ""
    OVK_TEST_VARIANT_default_FILTER "${T_FILTER}"
    OVK_TEST_VARIANT_default_ENV "${T_ENVIRONMENT}"
    OVK_TEST_VARIANT_default_LOCKS "")
  if(T_LOCKS)
    ovk_test_locks(${name} ${T_LOCKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY OVK_TEST_PROGRAMS ${name})
  # Written once every call of the configuration is known; a deferred call
  # reads variables when it runs, so the name is put in as text.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _ovk_write_test_discovery [[${name}]])")
endfunction()

# ovk_test_variant(<program> <suffix> FILTER <gtest filter> [ENVIRONMENT ...]
#                  [LOCKS ...]): the matching tests run once more, in the given
# environment (a locale, say); entries are named <program>.<suffix>.<suite>.
function(ovk_test_variant program suffix)
  cmake_parse_arguments(V "" "FILTER" "ENVIRONMENT;LOCKS" ${ARGN})
  set_property(TARGET ${program} APPEND PROPERTY OVK_TEST_VARIANTS ${suffix})
  set_target_properties(${program} PROPERTIES
    OVK_TEST_VARIANT_${suffix}_SUFFIX ".${suffix}"
    OVK_TEST_VARIANT_${suffix}_FILTER "${V_FILTER}"
    OVK_TEST_VARIANT_${suffix}_ENV "${V_ENVIRONMENT}"
    OVK_TEST_VARIANT_${suffix}_LOCKS "${V_LOCKS}")
endfunction()

# ovk_test_locks(<program> <lock>... [SUITES <suite pattern>...]
#                [EXCEPT <suite pattern>...]): ctest resource locks (files with
# fixed names, the file association, ...) for the program's entries, or only
# for the suites matching a pattern of SUITES (all when none) and none of
# EXCEPT (`*` is a wildcard; a pattern matches the suite with or without its
# instance prefix). EXCEPT names what is known not to need the lock, so a
# suite added later takes it.
function(ovk_test_locks program)
  cmake_parse_arguments(L "" "" "SUITES;EXCEPT" ${ARGN})
  if(NOT L_SUITES)
    set(L_SUITES "*")
  endif()
  foreach(lock ${L_UNPARSED_ARGUMENTS})
    foreach(pattern ${L_SUITES})
      set_property(TARGET ${program} APPEND PROPERTY OVK_TEST_SUITE_LOCKS "${lock}=${pattern}")
    endforeach()
    foreach(pattern ${L_EXCEPT})
      set_property(TARGET ${program} APPEND PROPERTY OVK_TEST_SUITE_LOCKS "${lock}=!${pattern}")
    endforeach()
  endforeach()
endfunction()

# ovk_uses_desktop(<program or test>... [SUITES <suite pattern>...]
#                  [EXCEPT <suite pattern>...]): tests whose windows take the
# focus, the foreground or the mouse cursor, all of which one Wine desktop
# shares; they run one at a time. SUITES and EXCEPT as for ovk_test_locks:
# pure logic compiled into the same program runs in parallel.
function(ovk_uses_desktop)
  cmake_parse_arguments(D "" "" "SUITES;EXCEPT" ${ARGN})
  foreach(item ${D_UNPARSED_ARGUMENTS})
    if(TARGET ${item})
      ovk_test_locks(${item} ovk_desktop SUITES ${D_SUITES} EXCEPT ${D_EXCEPT})
    else()
      set_property(TEST ${item} APPEND PROPERTY RESOURCE_LOCK ovk_desktop)
    endif()
  endforeach()
endfunction()

set(OVK_DISCOVERED "${CMAKE_BINARY_DIR}/tests-discovered")

function(_ovk_write_test_discovery name)
  set(out "${OVK_DISCOVERED}/${name}")
  get_target_property(dir ${name} OVK_TEST_DIR)
  set(lines "# Written by cmake/OvkTests.cmake: how ctest lists ${name}.")
  foreach(key PER_TEST TIMEOUT SUITE_LOCKS VARIANTS RUNNER)
    get_target_property(value ${name} OVK_TEST_${key})
    string(APPEND lines "\nset(OVK_${key} [==[${value}]==])")
  endforeach()
  get_target_property(variants ${name} OVK_TEST_VARIANTS)
  foreach(v ${variants})
    foreach(key SUFFIX FILTER ENV LOCKS)
      get_target_property(value ${name} OVK_TEST_VARIANT_${v}_${key})
      if(value STREQUAL "value-NOTFOUND")
        set(value "")
      endif()
      string(APPEND lines "\nset(OVK_VARIANT_${v}_${key} [==[${value}]==])")
    endforeach()
  endforeach()
  string(APPEND lines "
set(OVK_PROGRAM [==[${name}]==])
set(OVK_EXE [==[$<TARGET_FILE:${name}>]==])
set(OVK_EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(OVK_WORKDIR [==[${dir}]==])
set(OVK_LISTING [==[${out}.list]==])
set(OVK_CACHE [==[${out}.tests.cmake]==])
set(OVK_SETTINGS [==[${out}.cmake]==])
set(OVK_CMAKE [==[${CMAKE_COMMAND}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/OvkDiscoverTests.cmake]==])
")
  file(GENERATE OUTPUT "${out}.cmake" CONTENT "${lines}")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES "${out}.cmake")
endfunction()

# Read by ctest before the programs' files: lists all stale programs at once.
function(_ovk_write_test_listing)
  get_property(programs GLOBAL PROPERTY OVK_TEST_PROGRAMS)
  set(lines "# Written by cmake/OvkTests.cmake: the test programs, listed together.
set(OVK_EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(OVK_PROGRAMS)")
  foreach(name ${programs})
    get_target_property(dir ${name} OVK_TEST_DIR)
    string(APPEND lines "\nlist(APPEND OVK_PROGRAMS [==[$<TARGET_FILE:${name}>|${dir}|${OVK_DISCOVERED}/${name}.list]==])")
  endforeach()
  string(APPEND lines "\ninclude([==[${CMAKE_SOURCE_DIR}/cmake/OvkListTests.cmake]==])\n")
  file(GENERATE OUTPUT "${OVK_DISCOVERED}/_all.cmake" CONTENT "${lines}")
endfunction()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES "${OVK_DISCOVERED}/_all.cmake")
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _ovk_write_test_listing)
