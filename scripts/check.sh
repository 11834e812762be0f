#!/usr/bin/env bash
# The checks beside the tests: clang-format and clang-tidy over the whole
# tree, and a short run of each fuzzer. Installs what is missing and builds
# first (nothing to build after scripts/test.sh). CI runs it after the
# Linux suite and before the Windows build (.ci/run).
#   bash scripts/check.sh     (PITWELL_FUZZ_SECONDS: each fuzzer's time, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
start=$SECONDS

step "packages"
bash scripts/install-deps.sh

step "build"
quietly cmake --preset default -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build --preset default

step "static checks"
bash scripts/static-checks.sh build

step "fuzzing, briefly"
bash scripts/fuzz.sh "${PITWELL_FUZZ_SECONDS:-15}"

step ""
echo "The checks passed in $(elapsed "$start")."
