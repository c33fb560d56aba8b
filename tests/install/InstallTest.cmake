# Installs the build into a fresh prefix and builds two hosts against what
# was installed: one with pkg-config, one with the CMake package. The first
# runs against the installed library: with no server installed (it says so),
# then with the installed demo server, before and after the office edition
# is installed, and in German with a German language file in the installed
# data folder.
# cmake -DBUILD=... -DWORK=... -DSOURCE=... -DCC=... -DCXX=... "-DFLAGS=..." -P InstallTest.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp ${WORK}/config)
set(prefix ${WORK}/prefix)
function(install_component)
  if(ARGN)
    set(args --component ${ARGN})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} ${args}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install ${args} failed: ${err}")
  endif()
endfunction()
install_component()
# Neither the demo server nor the office edition unless asked for.
foreach(f share/quillset/servers)
  if(EXISTS ${prefix}/${f})
    message(FATAL_ERROR "${f} is installed by default")
  endif()
endforeach()
file(GLOB_RECURSE pcs ${prefix}/*/qv2.pc)
list(LENGTH pcs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "no single installed qv2.pc: ${pcs}")
endif()
get_filename_component(pcdir ${pcs} DIRECTORY)
get_filename_component(libdir ${pcdir} DIRECTORY)
# The office edition's marker is named after the library's folder.
get_filename_component(module ${libdir} NAME)
set(marker ${prefix}/share/quillset/${module}briskfactorypresets.xml)
if(EXISTS ${marker})
  message(FATAL_ERROR "the office edition is installed by default: ${marker}")
endif()
# The library with its client libraries in the product's private folder.
foreach(f libqv2.so libqv2.so.2 quillset/libcorvanecxp10.so quillset/libcorvanesim.so)
  if(NOT EXISTS ${libdir}/${f})
    message(FATAL_ERROR "${f} is not installed in ${libdir}")
  endif()
endforeach()
file(GLOB public ${libdir}/libcorvane*)
if(public)
  message(FATAL_ERROR "client libraries in the public library folder: ${public}")
endif()
execute_process(COMMAND readelf -d ${libdir}/libqv2.so.2 OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "SONAME\\)[^\n]*\\[libqv2\\.so\\.2\\]")
  message(FATAL_ERROR "libqv2.so.2 has no SONAME libqv2.so.2")
endif()
if(NOT dynamic MATCHES "RUNPATH\\)[^\n]*\\[\\$ORIGIN/quillset\\]")
  message(FATAL_ERROR "libqv2.so.2 does not find its client libraries beside it:\n${dynamic}")
endif()
foreach(f include/qv2/qv2.h include/qv2/qv2_types.h bin/varnel share/man/man1/varnel.1
          share/quillset/LocalHelpPage.html share/quillset/Resources/officeResource share/quillset/images share/quillset/briskUIIcons.json
          share/quillset/OFFICEbriskUI.json share/quillset/OFFICEbriskfactorypresets.xml
          share/quillset/Resources/skins/default/basic_16.png share/quillset/Resources/skins/default/basic_16@2x.png
          share/quillset/Resources/skins/default/TolvaNetpanel-AppIcon.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "${f} is not installed")
  endif()
endforeach()

# The 32-bit server-interface library, when asked for, with its client
# libraries beside it; nothing 32-bit before.
if(EXISTS ${BUILD}/m32/lib/libhestor.so)
  file(GLOB_RECURSE hestor ${prefix}/*libhestor*)
  if(hestor)
    message(FATAL_ERROR "32-bit files in the default installation: ${hestor}")
  endif()
  install_component(Hestor32)
  file(GLOB_RECURSE hestor ${prefix}/*/libhestor.so.1)
  list(LENGTH hestor n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "libhestor.so.1 is not installed once: ${hestor}")
  endif()
  get_filename_component(hestordir ${hestor} DIRECTORY)
  if(NOT EXISTS ${hestordir}/libhestor/libcorvanecxp_ctp.so)
    message(FATAL_ERROR "libhestor.so.1's client libraries are not installed beside it")
  endif()
endif()

# The pkg-config host, run against the installed library.
set(ENV{PKG_CONFIG_PATH} ${pcdir})
execute_process(COMMAND pkg-config --cflags qv2 OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE rc)
execute_process(COMMAND pkg-config --libs qv2 OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT libs MATCHES "-lqv2")
  message(FATAL_ERROR "pkg-config does not know qv2: ${cflags} ${libs}")
endif()
# The folders of the prefix installed into, as they are.
if(NOT cflags STREQUAL "-I${prefix}/include" OR NOT libs STREQUAL "-L${libdir} -lqv2")
  message(FATAL_ERROR "qv2.pc does not name the installed folders ${prefix}/include and ${libdir}: ${cflags} ${libs}")
endif()
separate_arguments(cflags UNIX_COMMAND "${cflags}")
separate_arguments(libs UNIX_COMMAND "${libs}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
# A sanitized library needs the sanitizers' C++ runtime: the C++ driver links.
if(FLAGS)
  set(linker ${CXX})
else()
  set(linker ${CC})
endif()
# An old C++ host compiles the same source against the installed header.
execute_process(COMMAND ${CXX} -x c++ -std=c++98 -Wall -Wextra -Werror ${cflags} -fsyntax-only ${SOURCE}/host.c
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host does not compile as C++98 against the installed header:\n${err}")
endif()
execute_process(COMMAND ${CC} -std=c99 -Wall -Wextra -Werror ${flags} ${cflags} -c ${SOURCE}/host.c -o ${WORK}/host.o
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  execute_process(COMMAND ${linker} ${flags} ${WORK}/host.o ${libs} -Wl,-rpath,${libdir} -o ${WORK}/host
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the C host does not build against the installed library:\n${err}")
endif()
set(ENV{QV_SYSTEM_CONFIG} ${WORK}/config/system.ini)
unset(ENV{QV_CORVANE_SERVERS})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
# The user's and the system's data folders hold no servers file.
file(MAKE_DIRECTORY ${WORK}/xdg/home ${WORK}/xdg/system)
set(ENV{XDG_DATA_HOME} ${WORK}/xdg/home)
set(ENV{XDG_DATA_DIRS} ${WORK}/xdg/system)
# Runs the host with a fresh user folder (further arguments go to the host):
# its exit code, output and standard error.
function(run_host name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  set(ENV{QV_CONFIG_DIR} ${WORK}/${name})
  execute_process(COMMAND ${WORK}/host ${WORK}/tmp ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 240)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
function(expect_host_ready)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^ready ")
    message(FATAL_ERROR "the installed host ended ${rc}:\n${out}\n${err}")
  endif()
endfunction()
# Without the demo server the installation reaches no server, and says why.
run_host(config-none)
if(NOT rc EQUAL 5 OR NOT err MATCHES "no print server is configured")
  message(FATAL_ERROR "without a servers file the host ended ${rc} and was not told that no server is configured:\n"
                      "${out}\n${err}")
endif()

install_component(Demo)
if(NOT EXISTS ${prefix}/share/quillset/servers/servers.txt)
  message(FATAL_ERROR "the Demo component installs no servers file")
endif()
# A German language file in the installed data folder: an English host's
# session stays English, a German host's (the demo server offers German)
# shows the file's texts.
file(COPY ${SOURCE}/../fixtures/languages/de DESTINATION ${prefix}/share/quillset/Resources)
foreach(language en de)
  run_host(config-${language} 192.168.10.20 ${language})
  expect_host_ready()
  set(expected "Finish Size")
  if(language STREQUAL "de")
    set(expected "Endformat")
  endif()
  if(NOT out MATCHES "\nlabel ${expected}\n")
    message(FATAL_ERROR "the session asked for in '${language}' does not show '${expected}':\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${prefix}/share/quillset/Resources/de)
# The installed demo server's first printer is its office printer.
set(server ${prefix}/share/quillset/servers/demo/server.json)
file(READ ${server} json)
string(REPLACE "\"devices\": [" "\"devices\": [\"devices/office.json\", " json "${json}")
file(WRITE ${server} "${json}")
run_host(config)
expect_host_ready()
if(NOT out MATCHES " office -1\n")
  message(FATAL_ERROR "the installation opens the office view before the office edition is installed:\n${out}")
endif()
# The office edition, the way the README gives it: its component installed.
install_component(Office)
if(NOT EXISTS ${marker})
  message(FATAL_ERROR "the office edition's marker is not installed as ${marker}")
endif()
run_host(config-office)
expect_host_ready()
if(NOT out MATCHES " office [1-9][0-9]*\n")
  message(FATAL_ERROR "the office edition does not open the office view:\n${out}")
endif()

# The CMake package host: found by find_package(qv2).
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/cmakehost -B ${WORK}/cmakehost -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
                        "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "find_package(qv2) fails:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/cmakehost RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the CMake host does not build:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK}/prefix)
message(STATUS "installed, and hosts built against the installation: ${out}")
