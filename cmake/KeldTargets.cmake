# Small helpers that keep every folder's CMakeLists.txt to a few lines.
# Sources are the folder's own *.cpp files; includes are written from the
# repository root ("platform/clock.h", "Library/KelCalc/KelCalc.h").

# The standard headers most of the project's files include: each target
# parses them once, into its precompiled header, instead of once per file.
set(KELD_PRECOMPILED <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
                     <filesystem> <functional> <iterator> <memory> <optional> <span> <string>
                     <string_view> <utility> <vector>)

# keld_precompile(TARGET [TESTS] [header...])
#   TARGET's files over one precompiled header: KELD_PRECOMPILED, the headers
#   given, and for a test program (TESTS) the project's headers that at
#   least a third of its files include, directly or through other headers (a
#   dialog's or a world record's header parses for longer than the test
#   file that includes it compiles). The production code keeps to the
#   standard headers: Clang 14 takes a private field of a class from a
#   precompiled header for unused (-Wunused-private-field) in the file that
#   defines the class's members, and a file's own constant of a precompiled
#   header's name turns ambiguous. A file compiled with options of its own
#   (an instruction set) cannot use the header and parses its headers itself.
function(keld_precompile target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources files)
  set(counted "")
  if(files GREATER_EQUAL 6 AND ARG_TESTS)
    foreach(source IN LISTS sources)
      keld_project_includes(${source} reached)
      foreach(header IN LISTS reached)
        string(MAKE_C_IDENTIFIER "${header}" key)
        if(NOT DEFINED count_${key})
          set(count_${key} 0)
          list(APPEND counted ${header})
        endif()
        math(EXPR count_${key} "${count_${key}} + 1")
      endforeach()
    endforeach()
  endif()
  math(EXPR third "(${files} + 2) / 3")
  set(shared "")
  foreach(header IN LISTS counted)
    string(MAKE_C_IDENTIFIER "${header}" key)
    if(count_${key} GREATER_EQUAL 2 AND count_${key} GREATER_EQUAL third)
      list(APPEND shared ${PROJECT_SOURCE_DIR}/${header})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${KELD_PRECOMPILED} ${ARG_UNPARSED_ARGUMENTS}
                                               ${shared})
  # Deferred to the end of the folder, after its files' own options are set.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL keld_skip_precompile_for_own_options ${target})")
endfunction()

# keld_project_includes(FILE OUT): the project's headers FILE includes,
# directly or through other headers (paths from the repository's root).
function(keld_project_includes file out)
  set(reached "")
  set(pending ${file})
  while(pending)
    list(POP_FRONT pending current)
    get_property(direct GLOBAL PROPERTY keld_includes_${current} SET)
    if(direct)
      get_property(direct GLOBAL PROPERTY keld_includes_${current})
    else()
      set(direct "")
      file(STRINGS ${current} lines REGEX "^#include \"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
          list(APPEND direct ${header})
        endif()
      endforeach()
      set_property(GLOBAL PROPERTY keld_includes_${current} "${direct}")
    endif()
    foreach(header IN LISTS direct)
      if(NOT header IN_LIST reached)
        list(APPEND reached ${header})
        list(APPEND pending ${PROJECT_SOURCE_DIR}/${header})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

function(keld_skip_precompile_for_own_options target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(options)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# keld_unity(TARGET)
#   TARGET's files compile in unity batches of eight (sorted by name): a
#   file's own compile is mostly the project's headers it includes and the
#   inline code they bring, paid once per unit. The files of one target
#   therefore never define the same file-local name (batches shift as files
#   come and go): what several files need goes into one header, and a file's
#   own helper is named for what it is there. A file compiled with options
#   of its own (an instruction set) stays a unit of its own.
function(keld_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# keld_library(NAME [SHARED] [LINKS lib...])
#   A static library (or, with SHARED, a deliverable shared library with
#   hidden visibility: only what its export macro marks is exported) from the
#   *.cpp files of the current folder, in unity batches (keld_unity).
function(keld_library name)
  cmake_parse_arguments(ARG "SHARED" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder with headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${KELD_STRICT_WARNINGS})
  keld_precompile(${name})
  keld_unity(${name})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# keld_exported_library(NAME [MAP file] [STATIC_COPY] [SERVICES]
#                       [LINKS lib...] [PRIVATE_LINKS lib...])
#   A deliverable shared library whose exports are checked with nm against
#   tests/<this folder's path>/exports.txt. MAP: a version script that limits
#   the exports (hidden visibility alone lets Clang export the standard
#   library's template copies). STATIC_COPY: the same objects also as
#   NAME_static, for tests and benchmarks that reach the classes behind the
#   exports; the sources are compiled once, as NAME_objects, for both (hidden
#   visibility changes nothing for a static link). SERVICES: the library uses
#   the platform's services, and a test checks it holds no copy of their
#   installed pointers.
function(keld_exported_library name)
  cmake_parse_arguments(ARG "STATIC_COPY;SERVICES" "MAP" "LINKS;PRIVATE_LINKS" ${ARGN})
  if(ARG_STATIC_COPY)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name}_objects OBJECT ${sources})
    set_target_properties(${name}_objects PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name}_objects PRIVATE ${KELD_STRICT_WARNINGS})
    keld_precompile(${name}_objects)
    keld_unity(${name}_objects)
    target_link_libraries(${name}_objects PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    # An object library's objects go only into the targets that link it
    # directly; what its private links need at link time comes along.
    add_library(${name} SHARED)
    add_library(${name}_static STATIC EXCLUDE_FROM_ALL)
    foreach(target ${name} ${name}_static)
      target_link_libraries(${target} PUBLIC ${name}_objects)
    endforeach()
  else()
    keld_library(${name} SHARED LINKS ${ARG_LINKS})
    if(ARG_PRIVATE_LINKS)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LINKS})
    endif()
  endif()
  if(ARG_MAP)
    target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MAP})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MAP})
  endif()
  if(NOT KELD_TESTS)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name}.Exports
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${name}>
                   -DEXPECTED=${PROJECT_SOURCE_DIR}/tests/${rel}/exports.txt
                   -P ${PROJECT_SOURCE_DIR}/tests/Library/KelCalc/check_exports.cmake)
  if(ARG_SERVICES)
    add_test(NAME ${name}.OneServicePointer
             COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DPLATFORM=$<TARGET_FILE:platform>
                     -DOTHERS=$<TARGET_FILE:${name}>
                     -P ${PROJECT_SOURCE_DIR}/tests/platform/check_service_symbols.cmake)
  endif()
endfunction()

# keld_tests(NAME LINKS lib...)
#   One GoogleTest program from tests/<this folder's path>/*.cpp.
function(keld_tests name)
  if(NOT KELD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${rel}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # A test file's own compile is mostly its headers and the expanded
  # GoogleTest macros, paid once per unit: eight files compiled as one unit
  # cost about half their CPU time apart, even over the precompiled header.
  keld_unity(${name})
  if(KELD_SANITIZE OR KELD_FUZZ)
    # Test bodies are long functions of expanded assertion macros: optimising
    # them under the sanitizers costs GCC about four times the compile time
    # and speeds up nothing that matters. The code under test keeps -O1.
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(KELD_FUZZ)
    # The fuzzer's coverage is wanted in the code under test alone: in the
    # test bodies it adds a quarter to their compile time and finds nothing.
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Every test file includes GoogleTest: parsed once per program, not per file.
  keld_precompile(${name} TESTS <gtest/gtest.h>)
  # ctest runs the program in shards, not one process per test: under the
  # sanitizers a test program's start costs about as much as most of its
  # tests, and some two thousand starts were most of the suite's time.
  # GoogleTest deals the program's tests out among the shards; a shard is a
  # ctest entry "NAME/i" that prints only the tests that fail. Run one test
  # with the program itself: NAME --gtest_filter=Suite.Test.
  list(LENGTH sources files)
  math(EXPR shards "(${files} + 5) / 6")
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}/${i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/${i} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELD_LOG_LEVEL=off")
  endforeach()
endfunction()

# keld_bench(NAME LINKS lib...)
#   One Google Benchmark program from bench/<this folder's path>/*.cpp.
function(keld_bench name)
  if(NOT KELD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/${rel}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# keld_program(NAME MAIN file LIBRARY lib [LINKS lib...])
#   A deliverable program: the static library LIBRARY from the folder's
#   *.cpp files except MAIN (so tests link what the program runs), in unity
#   batches (keld_unity), and the program NAME from MAIN over it.
function(keld_program name)
  cmake_parse_arguments(ARG "" "MAIN;LIBRARY" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MAIN})
  add_library(${ARG_LIBRARY} STATIC ${sources})
  target_include_directories(${ARG_LIBRARY} PUBLIC ${PROJECT_SOURCE_DIR})
  keld_precompile(${ARG_LIBRARY})
  keld_unity(${ARG_LIBRARY})
  target_link_libraries(${ARG_LIBRARY} PUBLIC ${ARG_LINKS})
  add_executable(${name} ${ARG_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
endfunction()
