#!/usr/bin/env bash
# Installs what is missing, checks that sanitizer reports will name their
# functions, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; builds the threaded tests
# with ThreadSanitizer beside those tests and runs them as soon as they are
# built. Prints how long each phase took and exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/env.sh"
# The sub-builds (32-bit, fuzz) run as many jobs as this build.
export QV_JOBS
trap qv_phase_summary EXIT

qv_phase "set-up (apt, locales)" bash "$QV_ROOT/scripts/install-deps.sh"
# The set-up may have brought the symbolizer: the sanitizers' options again,
# then a check that their reports name functions, before anything is built.
qv_sanitizer_options
qv_phase "symbolizer check" bash "$QV_ROOT/scripts/check-symbolizer.sh"

# The sanitizer builds find faults; they are not for debugging: unity batches
# of 16 files (each batch parses the toolkit's and the test framework's
# headers once), line tables only, so that reports keep
# their file:line, and -O0: the tests do not need the speed of -O1, and the
# whole build takes a fifth less compile time at about the same test time.
ci=("${QV_SANITIZER_BUILD[@]}" $(qv_sanitizer_compiler))

asan="$QV_ROOT/build/asan"
qv_phase "asan: configure" qv_configure "$asan" "${ci[@]}" -DQV_SANITIZE="address;undefined" \
  -DQV_BUILD_BENCH=ON -DQV_BUILD_FUZZ=ON
# The 32-bit and the fuzz sub-builds, when configured, as phases of their own.
targets=$(ninja -C "$asan" -t targets all)
if grep -q '^hestor32:' <<<"$targets"; then
  qv_phase "asan: 32-bit build" cmake --build "$asan" -j "$QV_JOBS" --target hestor32
fi
if grep -q '^qv_fuzz_build:' <<<"$targets"; then
  qv_phase "asan: fuzz build" cmake --build "$asan" -j "$QV_JOBS" --target qv_fuzz_build
fi
qv_phase "asan: build" cmake --build "$asan" -j "$QV_JOBS"

# The ThreadSanitizer tree builds, at the lowest priority, while the
# sanitizer tests run: they leave cores idle, waiting on their displays. Its
# tests follow at once, beside the rest of those (at this shell's priority,
# as windows under test must not starve).
tsan="$QV_ROOT/build/tsan"
tsan_build() {
  renice -n 19 -p "$BASHPID" >/dev/null 2>&1 || true
  qv_configure "$tsan" "${ci[@]}" -DQV_SANITIZE=thread -DQV_BUILD_32BIT=OFF &&
    cmake --build "$tsan" -j "$QV_JOBS" --target threaded_tests
}
tsan_phase() {
  (tsan_build) && qv_with_display ctest --test-dir "$tsan" --output-on-failure --timeout 600 \
    -j "$QV_JOBS" -L threads
}
QV_BG_NICE=0 qv_phase_start "tsan: configure, build, tests" tsan_phase

qv_phase "asan: tests" qv_with_display ctest --test-dir "$asan" --output-on-failure --timeout 600 \
  -j "$QV_TEST_JOBS"
qv_phase_wait
echo "All tests passed."
