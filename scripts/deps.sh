#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages Torvane needs. Usage: scripts/deps.sh play|test
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libqt6dbus6 libsdl2-dev
       libxcb1-dev libxkbcommon-x11-dev fonts-wqy-microhei qt6-wayland qt6-tools-dev
       qt6-l10n-tools qt6-translations-l10n
       libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
       libboost-dev libsqlite3-dev libqt6sql6-sqlite libqt6sql6-psql libpq-dev)
testing=(libgtest-dev libbenchmark-dev clang-format python3 xvfb xdotool imagemagick python3-xlib
         openbox wmctrl
         desktop-file-utils pulseaudio pulseaudio-utils sox dbus-daemon dbus-bin python3-dbus weston
         clang libclang-rt-14-dev llvm-14 tesseract-ocr reuse postgresql-15
         bubblewrap shared-mime-info xdg-utils libglib2.0-bin ffmpeg chromium wrk)
# Building, checking and installing the Debian packages (systemd-analyze checks the unit;
# strace follows the service to hold its system calls to the unit's filter).
packaging=(dpkg-dev file lintian appstream man-db groff-base dpkg-repack systemd strace)

packages=("${build[@]}")
[ "${1:-play}" = test ] && packages+=("${testing[@]}" "${packaging[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Torvane needs these Debian packages; install them with:"
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
