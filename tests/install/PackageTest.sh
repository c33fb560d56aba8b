#!/usr/bin/env bash
# The binary packages a packager makes from this tree (packaging/deb) pass
# lintian without an error or a warning, and hold what they should: every
# package of the description, the 32-bit files only in the 32-bit package,
# nothing of the demo server, nothing of the build machine (no file holds the
# path of the source or the build folder).
#   tests/install/PackageTest.sh <source dir> <build dir> <work dir>
set -euo pipefail
source_dir=$1 build=$2 work=$3
fail() { echo "install.packages: $*" >&2; exit 1; }
for tool in lintian dpkg-deb dpkg-shlibdeps dpkg-gensymbols file strip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
mapfile -t debs < <(bash "$source_dir/packaging/deb/make-debs.sh" "$build" "$work")
names=$(for d in "${debs[@]}"; do dpkg-deb -f "$d" Package; done | sort | tr '\n' ' ')
expected="libqv2-2 libqv2-data libqv2-dev libqv2-office varnel "
if [ -d "$build/m32" ]; then
  case $names in
    *"libhestor1 "* | *"lib32hestor1 "*) ;;
    *) fail "no package of the 32-bit library: $names" ;;
  esac
  names=$(echo "$names" | sed -E 's/\b(lib32)?hestor1 //; s/\blibhestor1 //')
fi
[ "$names" = "$expected" ] || fail "the packages made are $names, not $expected"

for d in "${debs[@]}"; do
  contents=$(dpkg-deb -c "$d")
  case $contents in
    *quillset/servers/*) fail "$(basename "$d") holds the demo server" ;;
  esac
  if [ "$(dpkg-deb -f "$d" Architecture)" = "$(dpkg --print-architecture)" ] &&
     [ "$(dpkg-deb -f "$d" Package)" != lib32hestor1 ]; then
    # The maker's tree of the package, as it went in.
    dir=$work/work/pkg/$(dpkg-deb -f "$d" Package)
    if find "$dir" -type f -exec file {} + | grep -q "ELF 32-bit"; then
      fail "$(basename "$d") holds 32-bit files"
    fi
  fi
done

# No installed file knows where the tree was built: a library that read its
# data from the source tree would read what any user who makes that path
# put there. A sanitized build keeps its sources' paths for its reports.
if ! grep -q '^QV_SANITIZE:[A-Z]*=.' "$build/CMakeCache.txt"; then
  for path in "$source_dir" "$build"; do
    held=$(grep -rlF -- "$path" "$work/work/pkg" || true)
    [ -z "$held" ] || fail "installed files hold the build machine's path $path: $held"
  done
fi

# A tree configured with a library folder other than the multiarch one makes
# packages that cannot say where a cross pkg-config would look: that is the
# configuring person's choice, not a fault of the project.
suppress=()
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
case $libdir in
  */*-linux-gnu) ;;
  *) suppress=(--suppress-tags pkg-config-unavailable-for-cross-compilation) ;;
esac
rc=0
report=$(lintian --no-cfg --fail-on error,warning "${suppress[@]}" "${debs[@]}" 2>&1) || rc=$?
echo "$report" | grep -v "running with root privileges" || true
[ "$rc" = 0 ] || fail "lintian reports errors or warnings (above)"
rm -rf "$work"
echo "install.packages: ${#debs[@]} packages, lintian clean"
