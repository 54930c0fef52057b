# Run by ctest when it starts, before the programs' own files: lists every
# test program whose binary is newer than its listing, all at once, since
# each start of a program under Wine takes its own while. The programs'
# files (OvkDiscoverTests.cmake) read the listings.
set(ovk_stale)
foreach(entry IN LISTS OVK_PROGRAMS)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 exe)
  list(GET entry 1 dir)
  list(GET entry 2 listing)
  if(EXISTS "${exe}" AND (NOT EXISTS "${listing}.rc" OR "${exe}" IS_NEWER_THAN "${listing}.rc"))
    # One stage of a pipeline per program: the stages run side by side and
    # pass nothing on (each writes its own files).
    # (A semicolon would split the list: the script's lines end in newlines.)
    list(APPEND ovk_stale COMMAND sh -c "cd \"$1\" && \"$0\" \"$2\" --gtest_list_tests >\"$3\" 2>\"$3.err\"\necho $? >\"$3.rc\""
         "${OVK_EMULATOR}" "${dir}" "${exe}" "${listing}")
  endif()
endforeach()
if(ovk_stale)
  execute_process(${ovk_stale} TIMEOUT 300)
endif()
