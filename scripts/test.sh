#!/usr/bin/env bash
# The Linux suite: installs what is missing, builds, runs the tests, and
# runs them again built with AddressSanitizer and UndefinedBehaviorSanitizer.
# The static checks and a short fuzzing run are scripts/check.sh; the
# Windows build is scripts/windows/build.sh (CI runs all three: .ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
start=$SECONDS

step "packages"
bash scripts/install-deps.sh

step "build"
quietly cmake --preset default -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build --preset default

step "tests"
run_tests "Linux suite" --preset default

step "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
quietly cmake --preset sanitize
cmake --build --preset sanitize
run_tests "Sanitizer suite" --preset sanitize

step ""
echo "The Linux suite passed in $(elapsed "$start")."
