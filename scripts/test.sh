#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# static checks, a short fuzzing run, the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests of the normal build, and last the
# Windows build with its tests under Wine and its packages (the cross-built
# Qt is cached; on a machine without the cache it is built first).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "== build"
cmake --preset default -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build --preset default

echo "== static checks"
bash scripts/static-checks.sh build

echo "== fuzzing, briefly"
bash scripts/fuzz.sh "${PITWELL_FUZZ_SECONDS:-15}"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

echo "== tests"
ctest --preset default

echo "== Windows: cross build, tests under Wine, zip and installer"
bash scripts/windows/build.sh
