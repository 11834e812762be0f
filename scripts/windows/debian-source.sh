#!/usr/bin/env bash
# Fetches Debian's source package NAME of VERSION from Debian's archive and
# unpacks it in FOLDER. The source entries mirror the machine's own binary
# ones (the same suites, in either the one-line or the deb822 format). apt
# is pointed at a set of its own inside FOLDER, so the machine's apt
# configuration is neither read for sources nor changed, and no root is
# needed. Prints the unpacked source folder.
#   bash scripts/windows/debian-source.sh NAME VERSION FOLDER
set -euo pipefail
name=$1
version=$2
work=$3

apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*\)$/deb-src \1/p' "$list"
done >"$apt_dir/parts/pitwell-src.list"
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] && sed -e 's/^Types:.*\bdeb\b.*$/Types: deb-src/I' "$sources"
  echo
done >"$apt_dir/parts/pitwell-src.sources"
apt_options=(
  -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
)
# As root apt downloads as the user _apt, who cannot write to a folder in
# root's home, and warns that it downloads as root instead: it is told so.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
# A third-party archive without sources makes update fail for its part
# only; the source download below says so if the package is missing.
apt-get "${apt_options[@]}" update -qq >&2 || echo "debian-source: some source lists did not update" >&2
(cd "$work" && apt-get "${apt_options[@]}" source -qq "$name=$version" >/dev/null)
find "$work" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -1
