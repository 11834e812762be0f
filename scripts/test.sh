#!/usr/bin/env bash
# The Linux suite: installs what is missing, builds, runs the static checks,
# a short fuzzing run, the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the tests of the normal build. The Windows
# build is scripts/windows/build.sh (CI runs both: .ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
start=$SECONDS

# How long the step before took, then the next step's heading (none at
# the end).
step_name=""
step_start=$SECONDS
step() {
  [ -z "$step_name" ] || echo "-- $step_name: $(elapsed "$step_start")"
  step_name=$1
  step_start=$SECONDS
  [ -z "$step_name" ] || echo "== $step_name"
}
elapsed() {
  local s=$((SECONDS - $1))
  printf '%dm%02ds' $((s / 60)) $((s % 60))
}

step "packages"
bash scripts/install-deps.sh

step "build"
quietly cmake --preset default -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build --preset default

step "static checks"
bash scripts/static-checks.sh build

step "fuzzing, briefly"
bash scripts/fuzz.sh "${PITWELL_FUZZ_SECONDS:-15}"

step "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
quietly cmake --preset sanitize
cmake --build --preset sanitize
run_tests "Sanitizer suite" --preset sanitize

step "tests"
run_tests "Linux suite" --preset default

step ""
echo "The Linux suite passed in $(elapsed "$start")."
