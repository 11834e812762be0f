#!/usr/bin/env bash
# Builds in Release and prints, from one run:
#   1. start-up to the first painted frame and peak memory, the real window
#      against a bare Qt window that shows the same picture;
#   2. RunDesign per second against the bare formulas;
#   3. one calculate click, from the click to the five texts written;
#   4. exporting the worked example's calculation sheet as PDF, ODT and Word.
# Windows are shown on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
bash scripts/install-deps.sh hyperfine time

quietly cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quietly cmake --build build-release --target startup_probe design_bench window_bench sheet_bench
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
bench=build-release/bench
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each helper fails the script when the command it measures fails: errexit
# does not reach into $(...), so the status is checked by hand.
peak_kb() {
  /usr/bin/time -f %M -o "$scratch/time" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  tail -1 "$scratch/time"
}
median_peak_kb() {
  local runs=()
  for _ in 1 2 3 4 5; do runs+=("$(peak_kb "$@")") || return 1; done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}
mean_ms() {
  hyperfine -N -w 3 -r 30 --style none --export-json "$scratch/hyperfine.json" "$*" >/dev/null ||
    { echo "failed: $*" >&2; return 1; }
  python3 -c 'import json, sys; print(round(json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000, 1))' \
    "$scratch/hyperfine.json"
}

ratio() { python3 -c "print($1 / $2)"; }

real_ms=$(mean_ms "$bench/startup_probe real")
bare_ms=$(mean_ms "$bench/startup_probe bare")
real_kb=$(median_peak_kb "$bench/startup_probe" real)
bare_kb=$(median_peak_kb "$bench/startup_probe" bare)
printf '%-34s %12s %12s %8s\n' "" "form1" "bare window" "ratio"
printf '%-34s %12s %12s %8.2f\n' "start-up to first paint (ms)" "$real_ms" "$bare_ms" "$(ratio "$real_ms" "$bare_ms")"
printf '%-34s %12s %12s %8.2f\n' "peak resident memory (KB)" "$real_kb" "$bare_kb" "$(ratio "$real_kb" "$bare_kb")"

"$bench/design_bench" --benchmark_filter='BM_RunDesign$|BM_BareFormulas' --benchmark_format=json \
  --benchmark_min_time=0.5 >"$scratch/design.json"
python3 - "$scratch/design.json" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
checked, bare = runs["BM_RunDesign"], runs["BM_BareFormulas"]
print(f'{"RunDesign per second":34s} {1e9 / checked:12.3g} {1e9 / bare:12.3g} {checked / bare:8.2f}')
print(f'{"  (ns per design: checked / bare)":34s} {checked:12.1f} {bare:12.1f}')
PY

"$bench/window_bench" --benchmark_format=json --benchmark_min_time=0.5 >"$scratch/click.json"
python3 - "$scratch/click.json" <<'PY'
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
print(f'{"one calculate click (µs)":34s} {b["real_time"] / 1000:12.1f}')
PY

"$bench/sheet_bench" --benchmark_filter=BM_ExportSheet --benchmark_format=json --benchmark_min_time=1 \
  >"$scratch/sheet.json"
python3 - "$scratch/sheet.json" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
print(f'{"export the sheet, PDF/ODT/Word (ms)":34s} {runs["BM_ExportSheet/Pdf"]:12.1f} {runs["BM_ExportSheet/Odt"]:12.1f} '
      f'{runs["BM_ExportSheet/Docx"]:12.1f}')
PY
