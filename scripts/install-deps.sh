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

# Another apt may be at work (this script in a second terminal, the
# system's own updates): apt-get waits for it, up to an hour, instead of
# failing. apt waits for dpkg's lock, which install takes; update takes
# the package lists' lock, which apt (2.6) does not wait for, so update is
# tried again while another apt holds that.
wait_seconds=3600
apt_options=(-o "DPkg::Lock::Timeout=$wait_seconds")
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
waited=0
# In English, whatever the user's language, for the lock's message.
until "${as_root[@]}" env LC_ALL=C apt-get "${apt_options[@]}" update -qq 2>"$errors"; do
  if ! grep -q '^E: Could not get lock' "$errors" || [ "$waited" -ge "$wait_seconds" ]; then
    cat "$errors" >&2
    exit 1
  fi
  [ "$waited" -gt 0 ] || echo "Waiting for another apt to finish with the package lists"
  sleep 5
  waited=$((waited + 5))
done
cat "$errors" >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" \
  install -y -qq --no-install-recommends "${missing[@]}"
