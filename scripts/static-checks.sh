#!/usr/bin/env bash
# clang-format and clang-tidy over the whole tree; fails on any finding.
#   bash scripts/static-checks.sh [BUILD_DIR]     (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "== clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# Reuses the test build: its compile commands, and its generated Qt sources
# (moc, resources) that the files need to parse.
build=${1:-build}
quietly cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
quietly cmake --build "$build"
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^fuzz/')
# clang-tidy counts the warnings it suppressed in system headers on stderr
# ("N warnings generated."); that line alone is dropped, its own errors and
# every finding are shown, and any of them fails the check.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=$?
grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
[ "$status" -eq 0 ] || { echo "clang-tidy failed ($status)"; exit 1; }
echo "clean"
