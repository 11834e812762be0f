#!/usr/bin/env bash
# Installs, from Debian's archive only, what the Windows build needs: the
# MinGW-w64 cross compiler, the host Qt of the same version, GoogleTest's
# sources, zlib for Windows (libzip is built against it), Wine to run the
# tests and the program, NSIS for the installer.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev-tools googletest libz-mingw-w64-dev \
  wine wine64 nsis zip dpkg-dev xvfb xauth xdotool imagemagick
