#!/usr/bin/env bash
# Builds GoogleTest for 64-bit Windows from the sources Debian's googletest
# package ships, into the cache beside the cross-built Qt. Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh

version=$(dpkg-query -W -f='${Version}' googletest)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)

build_gtest() {
  local prefix=$1 work=$2
  cmake -S /usr/src/googletest -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$work/build"
  cmake --install "$work/build"
}

cached_cross_build googletest-mingw64 "${version%%-*}" build_gtest "$version" "$compiler"
