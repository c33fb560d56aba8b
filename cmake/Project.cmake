# Project-wide compiler settings, dependencies and helper functions.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-deprecated-copy
                    -fvisibility=hidden -fvisibility-inlines-hidden)

if(QV_SANITIZE)
  set(_san "")
  foreach(s IN LISTS QV_SANITIZE)
    list(APPEND _san "-fsanitize=${s}")
  endforeach()
  list(JOIN _san " " _san_flags)
  set(QV_SANITIZER_FLAGS ${_san})
  add_compile_options(${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(${_san})
  add_compile_definitions(QV_SANITIZED=1)
endif()

find_package(Threads REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base xml core adv)
include(${wxWidgets_USE_FILE})
find_package(PkgConfig REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)

# One interface target carries the toolkit's flags so every component gets the same ones.
add_library(qv_wx INTERFACE)
target_include_directories(qv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(qv_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(qv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(qv_wx INTERFACE ${wxWidgets_LIBRARIES})

# qv_library(<name> SOURCES ... [DEPS ...]): a static, position-independent part
# of the job-settings library; headers are included from the project root.
function(qv_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# Precompiled toolkit headers, shared by every component that asks for them.
function(qv_use_pch target)
  target_precompile_headers(${target} PRIVATE
    <wx/wx.h> <wx/string.h> <wx/xml/xml.h> <map> <vector> <string> <memory> <mutex>)
endfunction()
