#!/usr/bin/env bash
# Installs the Debian packages Tallaroo needs to build, run and test; with --package also
# what building and checking its Debian package needs.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 libqt6svg6
  qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-comic-neue fonts-dejavu-core fontconfig
  xvfb x11-utils x11-xserver-utils xauth openbox
  at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0 xdotool
  poppler-utils
  e2fsprogs mount
  python3
  help2man desktop-file-utils appstream
  clang-format-14
)
if [ "${1:-}" = --package ]; then
  packages+=(dpkg-dev file lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
