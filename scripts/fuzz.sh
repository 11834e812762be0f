#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time.
#   bash scripts/fuzz.sh [SECONDS_EACH]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
seconds=${1:-60}

CC=clang CXX=clang++ quietly cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPITWELL_BUILD_UI=OFF -DPITWELL_BUILD_BENCHMARKS=OFF -DBUILD_TESTING=OFF \
  -DPITWELL_BUILD_FUZZERS=ON -DPITWELL_SANITIZE=address,undefined
quietly cmake --build build-fuzz

status=0
for target in parse_number:parse run_design:design check_design:design; do
  name=${target%%:*}
  seeds=fuzz/corpus/${target##*:}
  corpus=build-fuzz/corpus-${target##*:}
  log=build-fuzz/${name}.log
  mkdir -p "$corpus"
  if build-fuzz/fuzz/${name}_fuzz -max_total_time="$seconds" -timeout=5 -max_len=4096 \
      -artifact_prefix=build-fuzz/${name}- -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1; then
    echo "${name}_fuzz: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), nothing found"
  else
    echo "${name}_fuzz: FAILED, see $log"
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal' "$log" | head -5
    status=1
  fi
done
exit $status
