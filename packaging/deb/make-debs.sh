#!/usr/bin/env bash
# Makes the binary packages that packaging/deb/control describes from a
# configured and built tree, as a packager's tools would: each install
# component staged under /usr (`cmake --install`, DESTDIR), the programs and
# libraries stripped, manual pages and the changelog compressed, the
# copyright file added, the dependencies found by dpkg-shlibdeps, the shlibs,
# symbols and ldconfig trigger of each shared library, the md5sums, then
# dpkg-deb.
#   packaging/deb/make-debs.sh <build dir> <output dir>
# Prints the paths of the packages it made, one a line.
set -euo pipefail
umask 022
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$out/work
mkdir -p "$work"

die() { echo "make-debs: $*" >&2; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

version=$(cache CMAKE_PROJECT_VERSION)
[ -n "$version" ] || die "no project version in $build/CMakeCache.txt"
logged=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$here/changelog")
[ "$logged" = "$version" ] || die "the changelog's version $logged is not the project's $version"
maintainer=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$here/changelog" | head -n 1)
arch=$(dpkg --print-architecture)
libdir=$(cache CMAKE_INSTALL_LIBDIR)
module=${libdir##*/}
# Multi-Arch: same needs the multiarch library folder; in a tree configured
# with another, the packages are not co-installable.
multiarch=1
case $libdir in
  */x86_64-linux-gnu) libdir32=${libdir%/*}/i386-linux-gnu arch32=i386 lib32=lib ;;
  *) libdir32=lib32 arch32=$arch lib32=lib32 multiarch=0 ;;
esac

# The installation, one staging tree per component.
stage() {
  local name=$1 root=$work/stage-$1
  if [ ! -d "$root" ]; then
    local args=()
    [ "$name" = Default ] || args=(--component "$name")
    DESTDIR=$root cmake --install "$build" --prefix /usr "${args[@]}" >/dev/null
  fi
  echo "$root"
}

# dh_strip's treatment of ELF files, and dh_compress's of manual pages.
finish_files() {
  local root=$1 f
  while IFS= read -r -d '' f; do
    case $(file -b "$f") in
      *ELF*shared\ object*) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$f" ;;
      *ELF*executable*) strip --remove-section=.comment --remove-section=.note "$f" ;;
    esac
  done < <(find "$root" -type f -print0)
  find "$root/usr/share/man" -type f ! -name '*.gz' -exec gzip -9n {} + 2>/dev/null || true
}

# Whether dpkg-shlibdeps warned only of what is no fault: a client library
# with an unversioned SONAME in a private folder of the package (it cannot be
# versioned, and nothing outside the package links it) and, in a sanitized
# build, the sanitizer's functions, which the host program brings.
sanitized=$(cache QV_SANITIZE)
accepted_warnings() {
  local dir=$1 line name
  while IFS= read -r line; do
    case $line in
      *"can't extract name and version from library name '"*)
        name=${line#*library name \'}
        name=${name%\'*}
        [ -n "$(find "$dir/usr/$libdir/quillset" "$dir/usr/$libdir32/libhestor" -name "$name" 2>/dev/null)" ] ||
          return 1 ;;
      *" reference to symbol __asan_"* | *" reference to symbol __ubsan_"* | *"symbol __asan_"*" found in none"* | \
      *"symbol __ubsan_"*" found in none"* | *" other similar warnings have been skipped"*)
        [ -n "$sanitized" ] || return 1 ;;
      *) return 1 ;;
    esac
  done
  return 0
}

# Stanzas of the description with the placeholders filled, split on blank
# lines, comments dropped.
description=$work/control
sed -e '/^#/d' -e "s|@VERSION@|$version|g" -e "s|@ARCH@|$arch|g" -e "s|@ARCH32@|$arch32|g" \
    -e "s|@LIBDIR32@|$libdir32|g" -e "s|@LIBDIR@|$libdir|g" -e "s|@MODULE@|$module|g" \
    -e "s|@LIB32@|$lib32|g" "$here/control" >"$description"
[ "$multiarch" = 1 ] || sed -i '/^Multi-Arch: same$/d' "$description"
field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }

made=()
stanza=$work/stanza
n=0
while :; do
  n=$((n + 1))
  awk -v want="$n" 'BEGIN { RS = ""; ORS = "\n" } NR == want { print; exit }' "$description" >"$stanza"
  [ -s "$stanza" ] || break
  pkg=$(field "$stanza" Package)
  component=$(field "$stanza" Component)
  if [ "$component" = Hestor32 ] && [ ! -d "$build/m32" ]; then continue; fi
  root=$(stage "$component")
  dir=$work/pkg/$pkg
  rm -rf "$dir"
  mkdir -p "$dir/DEBIAN"
  # The package's files, moved out of the staging tree.
  read -r -a patterns <<<"$(field "$stanza" Files)"
  for pattern in "${patterns[@]}"; do
    matched=0
    for path in "$root"/$pattern; do
      [ -e "$path" ] || [ -L "$path" ] || continue
      matched=1
      rel=${path#"$root"/}
      mkdir -p "$dir/$(dirname "$rel")"
      mv "$path" "$dir/$rel"
    done
    [ "$matched" = 1 ] || die "$pkg: nothing is installed at $pattern"
  done
  finish_files "$dir"
  doc=$dir/usr/share/doc/$pkg
  mkdir -p "$doc"
  install -m 0644 "$here/copyright" "$doc/copyright"
  gzip -9nc "$here/changelog" >"$doc/changelog.gz"

  # The shared library's control files.
  read -r libname libversion <<<"$(field "$stanza" Library)" || true
  if [ -n "$libname" ]; then
    echo "$libname $libversion $pkg (>= $version)" >"$dir/DEBIAN/shlibs"
    echo "activate-noawait ldconfig" >"$dir/DEBIAN/triggers"
  fi

  # The dependencies of its programs and libraries.
  depends=$(field "$stanza" Depends)
  if [[ $depends == *'${shlibs:Depends}'* ]]; then
    mapfile -t elves < <(find "$dir" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' _ {} \; -print)
    shlibs=""
    if [ "${#elves[@]}" -gt 0 ]; then
      # dpkg-shlibdeps reads debian/control beside it: a minimal one.
      mkdir -p "$work/shlibdeps/debian"
      printf 'Source: quillset\n\nPackage: %s\nArchitecture: any\n' "$pkg" >"$work/shlibdeps/debian/control"
      shlibs=$(cd "$work/shlibdeps" && dpkg-shlibdeps -O -S"$dir" -l"$dir/usr/$libdir" -l"$dir/usr/$libdir32" \
                 "${elves[@]}" 2>"$work/shlibdeps.err" | sed -n 's/^shlibs:Depends=//p') ||
        { cat "$work/shlibdeps.err" >&2; die "$pkg: dpkg-shlibdeps failed"; }
      if ! accepted_warnings "$dir" <"$work/shlibdeps.err"; then
        cat "$work/shlibdeps.err" >&2
        die "$pkg: dpkg-shlibdeps warned"
      fi
    fi
    # Built on a 64-bit machine, a 32-bit package's libraries resolve to the
    # biarch packages (lib32stdc++6, libc6-i386); in a package of the 32-bit
    # architecture they are that architecture's own.
    if [ "$(field "$stanza" Architecture)" = i386 ] && [ "$arch" != i386 ]; then
      shlibs=$(echo "$shlibs" | sed -e 's/\blib32\([a-z]\)/lib\1/g' -e 's/\blibc6-i386\b/libc6/g')
    fi
    depends=${depends//'${shlibs:Depends}'/$shlibs}
    depends=$(echo "$depends" | sed -e 's/^, *//' -e 's/, *$//' -e 's/, *,/,/g')
  fi
  if [ -n "$libname" ]; then
    # Every export, versioned, as dpkg-gensymbols records them.
    object=$(find "$dir/usr" -name "$libname.so.$libversion" | head -n 1)
    (cd "$work/shlibdeps" && dpkg-gensymbols -p"$pkg" -P"$dir" -v"$version" -a"$(field "$stanza" Architecture)" \
       -e"$object" -O"$dir/DEBIAN/symbols" -q) || die "$pkg: dpkg-gensymbols failed"
    grep -q "^$libname\.so\.$libversion " "$dir/DEBIAN/symbols" || die "$pkg: no symbols of $libname.so.$libversion"
  fi

  size=$(du -sk --apparent-size "$dir" | cut -f1)
  {
    grep -v -E '^(Component|Files|Library|Depends|Description):' "$stanza" | sed -n '/^[A-Z]/p'
    echo "Version: $version"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $size"
    [ -z "$depends" ] || echo "Depends: $depends"
    sed -n '/^Description:/,$p' "$stanza"
  } >"$dir/DEBIAN/control"
  (cd "$dir" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0r md5sum) \
    >"$dir/DEBIAN/md5sums"
  [ -s "$dir/DEBIAN/md5sums" ] || rm -f "$dir/DEBIAN/md5sums"
  deb=$out/${pkg}_${version}_$(field "$dir/DEBIAN/control" Architecture).deb
  dpkg-deb --root-owner-group -Zgzip -z1 --build "$dir" "$deb" >/dev/null
  made+=("$deb")
done
printf '%s\n' "${made[@]}"
