# Checks that a library's objects built for a wider instruction set (AVX2,
# AVX-512) define no global or weak code symbol but their entry points.
# Anything else, such as a shared inline function compiled for the wide
# instruction set, could be the copy the linker keeps for the baseline code's
# callers too, and would then fault on a processor without those
# instructions.
#   cmake -DNM=<nm> -DOBJECTS=<objects of the library>
#         -DWIDE=<regex of the wide objects' names> -DCOUNT=<how many>
#         -DENTRY=<regex of the entry points' mangled names>
#         -P check_wide_symbols.cmake
cmake_policy(SET CMP0007 NEW)
set(wide ${OBJECTS})
list(FILTER wide INCLUDE REGEX "${WIDE}")
list(LENGTH wide count)
if(NOT count EQUAL COUNT)
  message(FATAL_ERROR "expected ${COUNT} objects matching ${WIDE} among: ${OBJECTS}")
endif()
foreach(object IN LISTS wide)
  execute_process(COMMAND ${NM} -g --defined-only ${object}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "nm failed on ${object}")
  endif()
  # Code only (T, W, i): data such as the exception personality's weak
  # reference holds no instructions.
  string(REPLACE "\n" ";" symbols "${listing}")
  list(FILTER symbols INCLUDE REGEX "^[0-9a-fA-F]* *[TWi] ")
  list(TRANSFORM symbols REPLACE "^[0-9a-fA-F]* *[TWi] " "")
  set(entries ${symbols})
  list(FILTER entries INCLUDE REGEX "${ENTRY}")
  set(others ${symbols})
  list(FILTER others EXCLUDE REGEX "${ENTRY}")
  if(NOT entries)
    message(FATAL_ERROR "${object} defines no entry point")
  endif()
  if(others)
    string(REPLACE ";" "\n " others "${others}")
    message(FATAL_ERROR "${object} defines symbols besides its entry points:\n ${others}")
  endif()
  list(LENGTH entries n)
  message(STATUS "${object}: ${n} entry points, nothing else")
endforeach()
