#!/usr/bin/env bash
# Installs what is missing, builds the demo host and runs the main job against
# the built-in simulated print server. Extra arguments go to the demo host.
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$QV_ROOT/scripts/install-deps.sh"
build="$QV_ROOT/build/release"
qv_configure "$build" -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF
cmake --build "$build" -j "$QV_JOBS" --target qvdemo
qv_with_display "$build/demo/qvdemo" "$@"
