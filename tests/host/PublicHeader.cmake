# The public header as a host compiles it: in C (C99, pedantic) and in C++
# (C++17 and C++98), on its own include folder only, it declares every
# function libqv2.so exports. Run by CTest: cmake -DLIBRARY=... -DINCLUDE=... -DCC=... -DCXX=...
# -DWORK=... -P PublicHeader.cmake
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ T [A-Za-z_][A-Za-z0-9_]*" entries "${table}")
set(names "")
foreach(e IN LISTS entries)
  string(REGEX REPLACE ".* T " "" n "${e}")
  string(REGEX REPLACE "@.*" "" n "${n}")
  if(NOT n MATCHES "^_")
    list(APPEND names ${n})
  endif()
endforeach()
list(LENGTH names count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} exports found in ${LIBRARY}")
endif()
set(source "/* Generated: every export of libqv2.so, named through the public header. */\n#include \"qv2/qv2.h\"\n#include <stdio.h>\nint main(void) {\n")
foreach(n IN LISTS names)
  string(APPEND source "  printf(\"%p\\n\", (void*)(size_t)&${n});\n")
endforeach()
string(APPEND source "  return 0;\n}\n")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/exports.c "${source}")
file(WRITE ${WORK}/exports.cpp "${source}")
execute_process(COMMAND ${CC} -std=c99 -pedantic -Wall -Wextra -Werror -Wno-pedantic -Werror=implicit-function-declaration
                        -fsyntax-only -I${INCLUDE} ${WORK}/exports.c
                RESULT_VARIABLE c_rc ERROR_VARIABLE c_err)
if(NOT c_rc EQUAL 0)
  message(FATAL_ERROR "qv2.h does not compile as C with every export:\n${c_err}")
endif()
# C++17, and C++98 as an old host compiles it.
foreach(std c++17 c++98)
  execute_process(COMMAND ${CXX} -std=${std} -Wall -Wextra -Werror -fsyntax-only -I${INCLUDE} ${WORK}/exports.cpp
                  RESULT_VARIABLE cxx_rc ERROR_VARIABLE cxx_err)
  if(NOT cxx_rc EQUAL 0)
    message(FATAL_ERROR "qv2.h does not compile as ${std} with every export:\n${cxx_err}")
  endif()
endforeach()
message(STATUS "qv2.h declares all ${count} exports, as C and as C++ (C++17 and C++98)")
