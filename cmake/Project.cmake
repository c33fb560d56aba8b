# Project-wide compiler settings, dependencies and helper functions.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Where an installed library finds its data (<datadir>/quillset), relative to
# the folder it is installed in (<libdir>). On Debian the library folder is
# the multiarch one (lib/x86_64-linux-gnu) whatever the prefix.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries")
endif()
include(GNUInstallDirs)
file(RELATIVE_PATH QV_DATA_FROM_LIBDIR ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quillset)

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-deprecated-copy
                    -fvisibility=hidden -fvisibility-inlines-hidden)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Aggregates are filled field by field on purpose; clang warns on every one.
  add_compile_options(-Wno-missing-field-initializers)
endif()

# No path of the build machine in what a tree installs (the toolkit's
# assertions keep their file names): source and build folders are written
# relative. The sanitizer trees keep whole paths for their reports.
if(NOT QV_SANITIZE)
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
endif()

if(QV_SANITIZE)
  set(_san "")
  foreach(s IN LISTS QV_SANITIZE)
    list(APPEND _san "-fsanitize=${s}")
  endforeach()
  list(JOIN _san " " _san_flags)
  set(QV_SANITIZER_FLAGS ${_san})
  add_compile_options(${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(${_san})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND "undefined" IN_LIST QV_SANITIZE)
    # The imposition plug-in's table is a C interface: the plug-in and the
    # library each declare its records under their own names, one layout.
    # Clang's function-type check reads that as a type mismatch.
    add_compile_options(-fno-sanitize=function)
  endif()
  add_compile_definitions(QV_SANITIZED=1)
endif()

# lld links the large sanitizer programs several times faster than the
# system's default linker.
find_program(QV_LLD ld.lld)
if(QV_LLD)
  add_link_options(-fuse-ld=lld)
endif()

find_package(Threads REQUIRED)
# The toolkit twice: its base libraries (text, files, XML, threads) for the
# headless layers, and the windowing library on top for windows.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base xml)
set(QV_WX_BASE_LIBRARIES ${wxWidgets_LIBRARIES})
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base xml core adv)
set(QV_WX_GUI_LIBRARIES ${wxWidgets_LIBRARIES})
list(REMOVE_DUPLICATES wxWidgets_DEFINITIONS)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
# The widget library styles the toolkit's native widgets directly (their
# theme's check marks).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

# The build settings a sub-build (the 32-bit and the fuzz builds) takes over
# from this one, as cache arguments for ExternalProject_Add.
set(QV_SUBBUILD_CACHE_ARGS "")
foreach(v CMAKE_UNITY_BUILD CMAKE_UNITY_BUILD_BATCH_SIZE CMAKE_C_FLAGS_RELWITHDEBINFO
          CMAKE_CXX_FLAGS_RELWITHDEBINFO)
  if(DEFINED ${v})
    list(APPEND QV_SUBBUILD_CACHE_ARGS "-D${v}:STRING=${${v}}")
  endif()
endforeach()

# qv_wx_base carries the toolkit's flags and base libraries; qv_wx adds the
# windowing library. Headless layers link qv_wx_base only.
add_library(qv_wx_base INTERFACE)
target_include_directories(qv_wx_base SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(qv_wx_base INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(qv_wx_base INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(qv_wx_base INTERFACE ${QV_WX_BASE_LIBRARIES})
add_library(qv_wx INTERFACE)
target_link_libraries(qv_wx INTERFACE qv_wx_base ${QV_WX_GUI_LIBRARIES})

# qv_library(<name> [WINDOWS] SOURCES ... [DEPS ...]): a static,
# position-independent part of the job-settings library; headers are included
# from the project root. Without WINDOWS the part is headless: it compiles
# against the toolkit's base headers only (wxUSE_GUI=0) and links qv_wx_base;
# qv_check_headless() refuses a headless part that reaches qv_wx. WINDOWS parts
# link qv_wx.
function(qv_library name)
  cmake_parse_arguments(A "WINDOWS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_WINDOWS)
    target_compile_options(${name} PRIVATE ${QV_QUICK_OPT})
    target_link_libraries(${name} PUBLIC qv_wx)
    set_target_properties(${name} PROPERTIES QV_WINDOWS ON)
  else()
    target_link_libraries(${name} PUBLIC qv_wx_base)
    target_compile_definitions(${name} PRIVATE wxUSE_GUI=0)
    set_property(GLOBAL APPEND PROPERTY QV_HEADLESS_LIBRARIES ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${name})
endfunction()

# Fails the configure when a headless library links, directly or through its
# dependencies, the windowing toolkit or a WINDOWS library.
function(qv_check_headless)
  get_property(libs GLOBAL PROPERTY QV_HEADLESS_LIBRARIES)
  foreach(lib IN LISTS libs)
    set(todo ${lib})
    set(seen "")
    while(todo)
      list(POP_FRONT todo t)
      if(t IN_LIST seen OR NOT TARGET ${t})
        continue()
      endif()
      list(APPEND seen ${t})
      get_target_property(win ${t} QV_WINDOWS)
      if(t STREQUAL "qv_wx" OR win)
        message(FATAL_ERROR "${lib} is headless but reaches ${t} (the windowing toolkit); "
                            "drop it from its DEPS or declare ${lib} WINDOWS")
      endif()
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(deps ${t} LINK_LIBRARIES)
      endif()
      if(deps)
        list(APPEND todo ${deps})
      endif()
    endwhile()
  endforeach()
endfunction()

# Fails the configure when a component folder's CMakeLists.txt is not part of
# the build (a folder missing from QV_COMPONENTS or its parent's list). Tests,
# benchmarks, fuzz targets and the 32-bit build have their own rules.
function(qv_check_components)
  set(added "")
  set(todo ${PROJECT_SOURCE_DIR})
  while(todo)
    list(POP_FRONT todo d)
    list(APPEND added ${d})
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND todo ${subs})
  endwhile()
  file(GLOB tops RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
  set(lists "")
  foreach(top IN LISTS tops)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${top} AND NOT top MATCHES "^(build.*|tests|bench|fuzz|\\..*)$")
      file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${top}/CMakeLists.txt)
      list(APPEND lists ${found})
    endif()
  endforeach()
  foreach(f IN LISTS lists)
    get_filename_component(d ${f} DIRECTORY)
    if(d STREQUAL "hestor/m32")
      continue()
    endif()
    if(NOT ${PROJECT_SOURCE_DIR}/${d} IN_LIST added)
      message(FATAL_ERROR "${d}/CMakeLists.txt is not part of the build: add ${d} to the "
                          "list of its parent (QV_COMPONENTS or quillset's parts)")
    endif()
  endforeach()
endfunction()

# Precompiled headers (QV_PCH). Every part of one kind shares one set,
# compiled by the first part of that kind: headless parts the standard
# library's and the toolkit's base headers; WINDOWS parts also the windowing
# toolkit's base classes (its string, event, window and bitmap headers, which
# every control header includes), and in unity builds all of <wx/wx.h>. So a
# build without unity batches, such as Release, still compiles each file with
# only its own includes for every control, dialog and sizer it uses.
# qv_apply_pch() gives them out once every part is defined; a part whose
# options differ gets the compiler's invalid-PCH warning.
function(qv_apply_pch)
  if(NOT QV_PCH)
    return()
  endif()
  set(base <wx/string.h> <wx/xml/xml.h> <algorithm> <functional> <map> <memory> <mutex> <string>
           <unordered_map> <vector>)
  if(CMAKE_UNITY_BUILD)
    set(gui <wx/wx.h>)
  else()
    set(gui <wx/event.h> <wx/window.h> <wx/bitmap.h>)
  endif()
  # The owners compile nothing but the headers, with a part's plain options,
  # so no part's own definitions make the set unusable for the others.
  set(empty ${PROJECT_BINARY_DIR}/qv_pch_owner.cpp)
  file(WRITE ${empty} "")
  add_library(qv_pch_headless STATIC ${empty})
  target_link_libraries(qv_pch_headless PRIVATE qv_wx_base)
  target_compile_definitions(qv_pch_headless PRIVATE wxUSE_GUI=0)
  target_precompile_headers(qv_pch_headless PRIVATE ${base})
  add_library(qv_pch_windows STATIC ${empty})
  target_link_libraries(qv_pch_windows PRIVATE qv_wx)
  target_compile_options(qv_pch_windows PRIVATE ${QV_QUICK_OPT})
  target_precompile_headers(qv_pch_windows PRIVATE ${gui} ${base})
  get_property(parts GLOBAL PROPERTY QV_LIBRARIES)
  foreach(t IN LISTS parts)
    get_target_property(win ${t} QV_WINDOWS)
    if(win)
      target_precompile_headers(${t} REUSE_FROM qv_pch_windows)
    else()
      target_precompile_headers(${t} REUSE_FROM qv_pch_headless)
    endif()
  endforeach()
endfunction()
