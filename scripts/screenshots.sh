#!/usr/bin/env bash
# Installs what is missing, builds the ASan+UBSan tree of scripts/test.sh, runs
# every window test (they save their pictures under build/asan/screenshots/
# <folder>/) and writes one contact sheet per folder,
# build/asan/screenshots/<folder>.sheet.png, each picture labelled by its file
# name. Extra arguments go to ctest (for example -R Combo).
set -euo pipefail
source "$(dirname "$0")/env.sh"
bash "$QV_ROOT/scripts/install-deps.sh"
if ! command -v montage >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends imagemagick
fi

asan="$QV_ROOT/build/asan"
# The same configuration as scripts/test.sh, so the two share one tree.
qv_configure "$asan" "${QV_SANITIZER_BUILD[@]}" $(qv_sanitizer_compiler) -DQV_SANITIZE="address;undefined" \
  -DQV_BUILD_BENCH=ON -DQV_BUILD_FUZZ=ON
cmake --build "$asan" -j "$QV_JOBS"

shots="$asan/screenshots"
rm -rf "$shots"
qv_with_display ctest --test-dir "$asan" --output-on-failure --timeout 600 -L gui "$@"

# Pictures saved outside any folder are sheeted as "other".
sheets=0
for dir in "$shots"/*/ "$shots/"; do
  [ -d "$dir" ] || continue
  folder=$(basename "$dir")
  [ "$dir" = "$shots/" ] && folder=other
  pictures=()
  for p in "$dir"*.png; do
    case "$p" in *.sheet.png) ;; *) [ -e "$p" ] && pictures+=("$p") ;; esac
  done
  [ "${#pictures[@]}" -gt 0 ] || continue
  montage -font DejaVu-Sans -pointsize 11 -label '%t' -background '#d8d8d8' \
    -geometry '260x200>+12+12' -tile 4x "${pictures[@]}" "$shots/$folder.sheet.png"
  echo "$folder: ${#pictures[@]} pictures -> $shots/$folder.sheet.png"
  sheets=$((sheets + 1))
done
if [ "$sheets" -eq 0 ]; then
  echo "no window test saved a picture" >&2
  exit 1
fi
