#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, finding the Qt,
# libzip, zlib and MinGW runtime DLLs and Qt's plugins where they were built
# (libzip's where PITWELL_LIBZIP_PREFIX says, else in the cache). CTest uses it
# as the emulator; it can also be run by hand:
#   scripts/windows/wine-run.sh build-windows/tests/engine_tests.exe
set -euo pipefail
: "${PITWELL_QT_PREFIX:?the cross-built Qt prefix}"
source "$(dirname "$0")/wine-env.sh"
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpath() { winepath -w "$1" 2>/dev/null; }
libzip=${PITWELL_LIBZIP_PREFIX:-$(bash "$(dirname "$0")/libzip-cross.sh")}
export WINEPATH="$(winpath "$PITWELL_QT_PREFIX/bin");$(winpath "$libzip/bin");$(winpath "$gcc_dlls");$(winpath /usr/x86_64-w64-mingw32/lib)"
export QT_PLUGIN_PATH=$(winpath "$PITWELL_QT_PREFIX/plugins")
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec wine "$@"
