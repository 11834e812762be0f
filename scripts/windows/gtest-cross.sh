#!/usr/bin/env bash
# Builds GoogleTest for 64-bit Windows from the sources Debian's googletest
# package ships, into the cache beside the cross-built Qt. Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."

cache=${PITWELL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitwell}
version=$(dpkg-query -W -f='${Version}' googletest)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
key=$(printf '%s\n' "$version" "$compiler" "$(cat cmake/mingw-w64-x86_64.cmake)" | sha256sum | cut -c1-12)
prefix=$cache/googletest-mingw64-${version%%-*}-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
cp cmake/mingw-w64-x86_64.cmake "$prefix/mingw-w64-x86_64.cmake"
cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF \
  >"$work/configure.log"
cmake --build "$work" >"$work/build.log"
cmake --install "$work" >/dev/null
touch "$prefix/.complete"
echo "$prefix"
