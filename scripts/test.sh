#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# static checks, a short fuzzing run, the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the tests of the normal build.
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
