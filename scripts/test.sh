#!/usr/bin/env bash
# Installs what is missing, checks that sanitizer reports will name their
# functions, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; builds the threaded tests
# with ThreadSanitizer beside those tests and runs them as soon as they are
# built; builds the Release tree beside them too and then runs the tests that
# belong to that tree (a host's slips against its libqv2.so, its installation
# and its Debian packages). Prints how long each phase took and exits
# non-zero on any failure.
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
# The Release tree builds at the lowest priority too, into a log of its own
# (shown when it fails); scripts/demo.sh then finds it built.
release_log="$QV_RELEASE_DIR.log"
release_build() {
  renice -n 19 -p "$BASHPID" >/dev/null 2>&1 || true
  mkdir -p "$(dirname "$QV_RELEASE_DIR")"
  { qv_release_configure && cmake --build "$QV_RELEASE_DIR" -j "$QV_JOBS"; } >"$release_log" 2>&1 ||
    { tail -n 60 "$release_log"; return 1; }
  echo "Release tree built ($release_log)."
}
beside_tests() {
  local rc=0 release
  release_build &
  release=$!
  { (tsan_build) && qv_with_display ctest --test-dir "$tsan" --output-on-failure --timeout 600 \
      -j "$QV_JOBS" -L threads; } || rc=$?
  wait "$release" || rc=$?
  return $rc
}
QV_BG_NICE=0 qv_phase_start "tsan: build, tests; release: build" beside_tests

qv_phase "asan: tests" qv_with_display ctest --test-dir "$asan" --output-on-failure --timeout 600 \
  -j "$QV_TEST_JOBS"
qv_phase_wait

# A host's slips against the Release library: the C host of the tests built
# on its own against libqv2.so of that tree, each row in a process of its own.
release_slips() {
  local lib="$QV_RELEASE_DIR/quillset/dllapi1_1"
  cc -O2 -o "$QV_RELEASE_DIR/host_slips" "$QV_ROOT/tests/host/HostSlips.c" -I"$QV_ROOT/include" \
    -DQV_FIXTURES_DIR="\"$QV_ROOT/tests/fixtures\"" $(pkg-config --cflags --libs gtk+-3.0 x11 xtst) \
    -L"$lib" -lqv2 -Wl,-rpath,"$lib" &&
    bash "$QV_ROOT/tests/host/run-slips.sh" "$QV_RELEASE_DIR/host_slips" "$QV_RELEASE_DIR/test-tmp/slips"
}
qv_phase "release: host slips" release_slips
qv_phase "release: installation, packages" bash "$QV_ROOT/tests/install/check-tree.sh" "$QV_RELEASE_DIR"
echo "All tests passed."
