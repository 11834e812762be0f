#!/usr/bin/env bash
# Builds libzip for 64-bit Windows as a DLL from Debian's own source package
# of the installed libzip-dev, against the zlib of Debian's
# libz-mingw-w64-dev (zlib1.dll), into the cache beside the cross-built Qt.
# Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh

version=$(dpkg-query -W -f='${source:Version}' libzip-dev)
zlib=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# Only the zip format and deflate: no encryption, no bzip2 or xz, and
# neither the tools nor the tests.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
  -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
)

build_libzip() {
  local prefix=$1 work=$2 source
  source=$(bash scripts/windows/debian-source.sh libzip "$version" "$work")
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
  cmake --build "$work/build"
  cmake --install "$work/build"
  # The licence the package ships beside the DLL.
  cp "$source/LICENSE" "$prefix/LICENSE"
  printf '%s\n' "libzip $version (Debian source package), zlib of libz-mingw-w64 $zlib" "${options[@]}" \
    >"$prefix/configure-options.txt"
}

cached_cross_build libzip-mingw64 "${version%%-*}" build_libzip "$version" "$zlib" "$compiler" "${options[@]}"
