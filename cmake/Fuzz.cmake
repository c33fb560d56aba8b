# Fuzz targets (libFuzzer).
#
# The main build may use any compiler. With QV_BUILD_FUZZ on and a clang++
# present, it adds a second build of this project under <build>/fuzz, made by
# clang with coverage instrumentation and AddressSanitizer, which builds only
# the fuzz targets (and what they link). Each target then runs briefly as a
# CTest test (label "fuzz") on its seed corpus. Without clang++ the fuzz
# targets are skipped and nothing else changes.
#
# qv_fuzz_target(<name> SOURCES ... DEPS ... [CORPUS <seed dir>] [RUNS <n>])
#   SOURCES define LLVMFuzzerTestOneInput; DEPS are the project's libraries.

if(QV_FUZZ_SUBBUILD)
  # Inside the clang build: every object the fuzz targets link is instrumented.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(qv_fuzzers)
elseif(QV_BUILD_FUZZ)
  find_program(QV_FUZZ_CXX NAMES clang++ clang++-16 clang++-15 clang++-14)
  find_program(QV_FUZZ_CC NAMES clang clang-16 clang-15 clang-14)
  if(NOT QV_FUZZ_CXX OR NOT QV_FUZZ_CC)
    message(STATUS "Fuzz targets skipped: no clang found")
  else()
    include(ExternalProject)
    # Not the fuzz folder's own binary folder of this build: the sub-build's files
    # (its install script) would replace this build's.
    set(QV_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz-build)
    # As many jobs as the main build is given (QV_JOBS), not the sub-build's
    # own default.
    set(_jobs $ENV{QV_JOBS})
    if(NOT _jobs)
      cmake_host_system_information(RESULT _jobs QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
    ExternalProject_Add(qv_fuzz_build
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      BINARY_DIR ${QV_FUZZ_BINARY_DIR}
      PREFIX ${CMAKE_BINARY_DIR}/fuzz-ep
      CMAKE_GENERATOR Ninja
      LIST_SEPARATOR |
      CMAKE_ARGS
        -DCMAKE_CXX_COMPILER=${QV_FUZZ_CXX}
        -DCMAKE_C_COMPILER=${QV_FUZZ_CC}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DQV_FUZZ_SUBBUILD=ON
        -DQV_BUILD_TESTS=OFF
        -DQV_BUILD_BENCH=OFF
        -DQV_BUILD_FUZZ=OFF
        -DQV_BUILD_32BIT=OFF
        -DQV_SANITIZE=address|undefined
      CMAKE_CACHE_ARGS ${QV_SUBBUILD_CACHE_ARGS}
      BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${_jobs} --target qv_fuzzers
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON)
  endif()
endif()

# A cap on each brief run; the run counts keep each well below it, so that a
# run is the same from one build to the next.
set(QV_FUZZ_SECONDS 20 CACHE STRING "Longest brief run of one fuzz target, in seconds")

function(qv_fuzz_target name)
  cmake_parse_arguments(A "" "RUNS" "SOURCES;DEPS;CORPUS" ${ARGN})
  if(QV_FUZZ_SUBBUILD)
    add_executable(${name} ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    add_dependencies(qv_fuzzers ${name})
  elseif(TARGET qv_fuzz_build AND QV_BUILD_TESTS)
    if(NOT A_RUNS)
      set(A_RUNS 50000)
    endif()
    # New inputs go to a scratch corpus in the build; the seeds stay untouched.
    set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
    file(MAKE_DIRECTORY ${work}/corpus ${work}/artifacts)
    add_test(NAME fuzz.${name}
      COMMAND ${QV_FUZZ_BINARY_DIR}/fuzzers/${name}
              -runs=${A_RUNS} -seed=1 -max_len=4096 -timeout=10 -max_total_time=${QV_FUZZ_SECONDS}
              -print_final_stats=1 -artifact_prefix=${work}/artifacts/
              ${work}/corpus ${A_CORPUS}
      WORKING_DIRECTORY ${work})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300 COST ${QV_FUZZ_SECONDS})
  endif()
endfunction()
