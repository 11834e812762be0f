#!/usr/bin/env bash
# Builds Pitwell for 64-bit Windows on this machine, runs the whole test
# suite under Wine, and makes the portable folder, its zip and the
# installer in build-windows/dist. Everything comes from Debian's archive;
# the cross-built Qt and GoogleTest are cached outside the repository.
#   bash scripts/windows/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/windows/deps.sh
echo "== Qt for Windows (cached)"
qt=$(bash scripts/windows/qt-cross.sh)
gtest=$(bash scripts/windows/gtest-cross.sh)
export PITWELL_QT_PREFIX=$qt
build=build-windows

echo "== build for Windows"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest/lib/cmake/GTest" \
  -DPITWELL_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" >/dev/null
cmake --build "$build"

echo "== Wine prefix"
bash scripts/windows/wine-run.sh wineboot --init

echo "== tests under Wine"
# Under Wine a widget test can miss a window event now and then; a test
# that fails twice in a row fails the build.
xvfb-run -a ctest --test-dir "$build" --output-on-failure -j2 --repeat until-pass:2

echo "== portable folder, zip and installer"
bash scripts/windows/package.sh "$build" "$qt"
