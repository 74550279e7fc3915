# The installed pointer of each service of libkeldplatform.so must exist once
# in the process: libkeldplatform.so exports it, and no other binary that
# links the library defines a copy of its own.
#   cmake -DNM=<nm> -DPLATFORM=<libkeldplatform.so> ["-DOTHERS=<library;...>"] -P check_service_symbols.cmake
cmake_policy(SET CMP0007 NEW)
set(services platform::Clock platform::IDiagnosticSink platform::IAudioOutput)
execute_process(COMMAND ${NM} -DC --defined-only ${PLATFORM}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${PLATFORM}")
endif()
foreach(service IN LISTS services)
  string(FIND "${listing}" "platform::Service<${service}>::installed_" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PLATFORM} does not export Service<${service}>::installed_")
  endif()
endforeach()
foreach(other IN LISTS OTHERS)
  execute_process(COMMAND ${NM} -C --defined-only ${other}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "nm failed on ${other}")
  endif()
  foreach(service IN LISTS services)
    string(FIND "${listing}" "platform::Service<${service}>::installed_" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${other} holds its own Service<${service}>::installed_")
    endif()
  endforeach()
endforeach()
message(STATUS "one installed pointer per service")
