#!/usr/bin/env bash
# Installs what is missing, builds the Release tree as the README gives it
# (no unity batches: each file compiles on its own; nothing to build when the
# test command built it) and runs the main job against the built-in simulated print server: first
# the job document's road, then the driver host on libqv2.so's exports.
# Extra arguments go to the first run.
set -euo pipefail
source "$(dirname "$0")/env.sh"
trap qv_phase_summary EXIT
qv_phase "set-up (apt, locales)" bash "$QV_ROOT/scripts/install-deps.sh"
build="$QV_RELEASE_DIR"
qv_phase "release: configure" qv_release_configure
# Nothing to do when the test command has built the tree.
qv_phase "release: build" cmake --build "$build" -j "$QV_JOBS"
qv_phase "demo: job document" qv_with_display "$build/demo/qvdemo" "$@"
if [ -n "${DISPLAY:-}" ]; then
  # On a desktop the person uses the window.
  "$build/demo/qvdriver"
else
  # Without a display the host drives the window itself (every tab, the
  # duplex list to its next choice, OK), keeps pictures of it and checks
  # that the new value comes back through the exports; then, on the booklet
  # press in the operator's window, it opens the booklet wizard and the
  # colour setup view and cancels.
  mkdir -p "$build/screenshots/demo"
  rm -f "$build/screenshots/demo"/driver*.png "$build/screenshots/demo"/finishing*.png
  qv_phase "demo: driver host" qv_with_display "$build/demo/qvdriver" "$build/screenshots/demo/driver.png"
  qv_phase "demo: booklet press, operator's window" \
    qv_with_display "$build/demo/qvdriver" --printer booklet --operator "$build/screenshots/demo/finishing.png"
fi
