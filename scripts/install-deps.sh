#!/usr/bin/env bash
# Installs the Debian packages Pitwell builds and tests with, when missing,
# and any further packages named on the command line.
#   bash scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev libzip-dev
  fonts-arphic-uming fonts-dejavu-core fonts-liberation2 locales-all poppler-utils
  clang clang-format clang-tidy libclang-rt-dev
  xvfb xauth
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
