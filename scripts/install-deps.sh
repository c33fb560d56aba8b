#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Safe to run again; uses sudo when not root. llvm-14 brings llvm-symbolizer,
# which the sanitizers need to name the functions of their reports (clang
# without its recommended packages does not bring it).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
PKGS=(
  build-essential cmake ninja-build pkg-config ccache git
  libwxgtk3.2-dev libgtk-3-dev libjsoncpp-dev libboost-dev libloki-dev
  libexpat1-dev libpng-dev libjpeg-dev libtiff-dev zlib1g-dev
  libssl-dev openssl libldap-dev slapd ldap-utils libcurl4-openssl-dev
  glib-networking gsettings-desktop-schemas
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcups2-dev
  hp-ppd cups-filters
  clang libclang-rt-14-dev lld
  llvm-14
  g++-multilib qemu-user
  xvfb xauth libxtst-dev locales fonts-dejavu-core
  at-spi2-core dbus-daemon libatspi2.0-dev libatk-bridge2.0-dev
  lintian file
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  # slapd asks questions on install; preseed a throwaway configuration. The
  # manual-page index is not needed and takes long to rebuild.
  printf '%s\n' "slapd slapd/no_configuration boolean true" "man-db man-db/auto-update boolean false" |
    $SUDO debconf-set-selections
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-unsafe-io \
    "${missing[@]}"
fi
# Locales used by the tests (decimal comma).
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/; s/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
