#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Usable as root or with sudo; without either it prints the list to install by hand.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config
  libsdl2-dev libsdl2-2.0-0 libx11-dev libx11-xcb-dev libxext-dev libfreetype-dev libfontconfig-dev libfontconfig1
  libpng-dev
  libical-dev
  libdbus-1-dev libdbus-1-3 dbus-daemon at-spi2-core python3-pyatspi python3-gi dbus-bin python3-dbus openbox
  fonts-liberation2 fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps libcap2-bin procps python3 locales
  libwayland-dev weston imagemagick libdecor-0-plugin-1-cairo
  xdg-utils dpkg-dev file appstream desktop-file-utils man-db librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Neither root nor sudo: install these Debian packages by hand, then run again:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
