# Compares the dynamic symbols that libKelCalc.so defines with the list the
# game program and other users link against (exports.txt): nothing missing,
# nothing extra.
#   cmake -DNM=<nm> -DLIBRARY=<libKelCalc.so> -DEXPECTED=<exports.txt> -P check_exports.cmake
cmake_policy(SET CMP0007 NEW)
execute_process(COMMAND ${NM} -DC --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX REPLACE "[0-9a-fA-F]+ [A-Za-z] ([^\n]*)" "\\1" listing "${listing}")
string(REPLACE "\n" ";" actual "${listing}")
list(FILTER actual EXCLUDE REGEX "^$")
# A build instrumented for the fuzzer has the linker bound its coverage
# sections with these symbols; they are no part of the library's interface.
list(FILTER actual EXCLUDE REGEX "^__(start|stop)___sancov_")
list(SORT actual)
file(STRINGS ${EXPECTED} expected)
list(SORT expected)
if(NOT actual STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${actual})
  set(extra ${actual})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "exports differ\n missing: ${missing}\n extra: ${extra}")
endif()
list(LENGTH actual count)
message(STATUS "${count} exports as expected")
