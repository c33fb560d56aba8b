# Fails when the library exports a symbol outside its C interface (a C++ name
# that leaked past the version script, or a stray C function).
execute_process(COMMAND nm -D --defined-only ${LIB} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(bad "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
    set(sym ${CMAKE_MATCH_1})
    if(NOT sym MATCHES "^(QV[A-Za-z0-9_]*|SDM[A-Za-z0-9_]*|Init|Init2|Run|Term|Term2|IsKeyValueConstrained|setDisConnectServer)$"
       AND NOT sym MATCHES "^(_init|_fini|_edata|_end|__bss_start)$"
       AND NOT sym MATCHES "^QV[0-9A-Z_]+@")
      list(APPEND bad ${sym})
    endif()
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " shown)
  message(FATAL_ERROR "libqv2.so exports symbols outside its C interface:\n  ${shown}")
endif()
message(STATUS "libqv2.so exports only its C interface")
