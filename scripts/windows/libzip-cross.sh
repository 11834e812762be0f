#!/usr/bin/env bash
# Builds libzip for 64-bit Windows as a DLL from Debian's own source package
# of the installed libzip-dev, against the zlib of Debian's
# libz-mingw-w64-dev (zlib1.dll), into the cache beside the cross-built Qt.
# Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."

cache=${PITWELL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitwell}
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
key=$(printf '%s\n' "$version" "$zlib" "$compiler" "${options[@]}" "$(cat cmake/mingw-w64-x86_64.cmake)" |
  sha256sum | cut -c1-12)
prefix=$cache/libzip-mingw64-${version%%-*}-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
source=$(bash scripts/windows/debian-source.sh libzip "$version" "$work")
cp cmake/mingw-w64-x86_64.cmake "$prefix/mingw-w64-x86_64.cmake"
cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log"
cmake --build "$work/build" >"$work/build.log"
cmake --install "$work/build" >/dev/null
# The licence the package ships beside the DLL.
cp "$source/LICENSE" "$prefix/LICENSE"
printf '%s\n' "libzip $version (Debian source package), zlib of libz-mingw-w64 $zlib" "${options[@]}" \
  >"$prefix/configure-options.txt"
touch "$prefix/.complete"
echo "$prefix"
