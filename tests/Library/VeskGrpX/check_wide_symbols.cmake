# Checks that the objects of the wide row loops (built for AVX2 and AVX-512)
# define no global or weak code symbol but their entry points. Anything else,
# such as a shared inline function compiled for the wide instruction set,
# could be the copy the linker keeps for the SSE2 loop's callers too, and
# would then fault on a processor without those instructions.
#   cmake -DNM=<nm> -DOBJECTS=<objects of the library> -P check_wide_symbols.cmake
cmake_policy(SET CMP0007 NEW)
# The length-prefixed names of the entry points (Avx2Loop, Avx512Loop and
# their 8-bit copies) in namespace veskgrpx.
set(entry "^_ZN8veskgrpx(8Avx2Loop|10Avx512Loop|9Copy8Avx2|11Copy8Avx512)")
set(wide ${OBJECTS})
list(FILTER wide INCLUDE REGEX "Avx(2|512)Loops\\.cpp\\.o$")
list(LENGTH wide count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected the two wide loop objects among: ${OBJECTS}")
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
  list(FILTER entries INCLUDE REGEX "${entry}")
  set(others ${symbols})
  list(FILTER others EXCLUDE REGEX "${entry}")
  if(NOT entries)
    message(FATAL_ERROR "${object} defines no wide loop entry point")
  endif()
  if(others)
    string(REPLACE ";" "\n " others "${others}")
    message(FATAL_ERROR "${object} defines symbols besides its entry points:\n ${others}")
  endif()
  list(LENGTH entries n)
  message(STATUS "${object}: ${n} entry points, nothing else")
endforeach()
