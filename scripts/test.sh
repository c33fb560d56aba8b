#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then builds the threaded tests
# with ThreadSanitizer and runs them. Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$QV_ROOT/scripts/install-deps.sh"

asan="$QV_ROOT/build/asan"
qv_configure "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE="address;undefined" \
  -DQV_BUILD_BENCH=ON -DQV_BUILD_FUZZ=ON
cmake --build "$asan" -j "$QV_JOBS"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$QV_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
qv_with_display ctest --test-dir "$asan" --output-on-failure --timeout 600 -j "$QV_JOBS" -LE tsan-only

tsan="$QV_ROOT/build/tsan"
qv_configure "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=thread \
  -DQV_BUILD_32BIT=OFF
cmake --build "$tsan" -j "$QV_JOBS" --target threaded_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$QV_ROOT/tests/tsan.supp"
qv_with_display ctest --test-dir "$tsan" --output-on-failure --timeout 600 -j "$QV_JOBS" -L threads
echo "All tests passed."
