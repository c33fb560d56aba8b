#!/usr/bin/env bash
# The install and packaging tests (install.hosts, install.packages) on a
# built tree configured without tests, such as the Release tree the README
# builds for a packager:
#   tests/install/check-tree.sh <build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cmake -DBUILD="$build" -DWORK="$build/test-tmp/install" -DSOURCE="$here" \
  -DCC="$(cache CMAKE_C_COMPILER)" -DCXX="$(cache CMAKE_CXX_COMPILER)" -DFLAGS= -P "$here/InstallTest.cmake"
bash "$here/PackageTest.sh" "$(cd "$here/../.." && pwd)" "$build" "$build/test-tmp/packages"
