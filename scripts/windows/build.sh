#!/usr/bin/env bash
# Builds Pitwell for 64-bit Windows on this machine, runs the whole test
# suite under Wine, makes the portable folder, its zip and the installer in
# build-windows/dist, and proves the installer and its uninstaller under
# Wine. Everything comes from Debian's archive; the cross-built Qt,
# GoogleTest and libzip are cached outside the repository (on a machine
# without the cache, Qt is built first: about 40 minutes).
#   bash scripts/windows/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh

bash scripts/windows/deps.sh
# Wine needs an X display even for programs that show no window: the whole
# Windows part runs in a virtual one.
if [ -z "${PITWELL_IN_XVFB:-}" ]; then
  PITWELL_IN_XVFB=1 exec xvfb-run -a bash "$PWD/scripts/windows/build.sh" "$@"
fi

echo "== Qt for Windows (cached)"
qt=$(bash scripts/windows/qt-cross.sh)
gtest=$(bash scripts/windows/gtest-cross.sh)
libzip=$(bash scripts/windows/libzip-cross.sh)
export PITWELL_QT_PREFIX=$qt
# Where wine-run.sh finds libzip.dll for the tests.
export PITWELL_LIBZIP_PREFIX=$libzip
build="build-windows"

echo "== build for Windows"
quietly cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest/lib/cmake/GTest" -Dlibzip_DIR="$libzip/lib/cmake/libzip" \
  -DPITWELL_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh"
cmake --build "$build"

echo "== Wine prefix"
bash scripts/windows/wine-run.sh wineboot --init

echo "== tests under Wine"
# Each test runs once, and the counts are those of that run. Wine itself
# now and then fails to start a program (seen in pure tests, which do no
# I/O, failing with Wine's start-up error or with no output at all): such a
# test is run once more, by name, listed, and fails the build if it fails
# again. Any other failure fails the build.
if ! run_tests "Windows suite" --test-dir "$build" --output-on-failure -j2; then
  bash scripts/windows/rerun-unstarted.sh "$build"
fi

echo "== portable folder, zip and installer"
bash scripts/windows/package.sh "$build" "$qt" "$libzip"

echo "== installer and uninstaller under Wine"
bash scripts/windows/installer-check.sh "$build/dist"
