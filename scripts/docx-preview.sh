#!/usr/bin/env bash
# Lays the Word document of a design's sheet out as LibreOffice does, for a
# look beside the program's own PDF: both as PNG pages in preview/. Not a
# test: LibreOffice is large and has neither SimSun nor SimHei on Debian,
# so it shows the layout (headings, tables, pictures, page numbers, where
# the pages break), not the fonts.
#   bash scripts/docx-preview.sh [DESIGN.pitwell] [BUILD_DIR]
# Without a design, the worked example (an unconfined incomplete well).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
bash scripts/install-deps.sh libreoffice-writer-nogui poppler-utils
build=${2:-build}
quietly cmake --build "$build" --target pitwell

out=preview
rm -rf "$out"
mkdir -p "$out"
design=${1:-}
if [ -z "$design" ]; then
  design=$out/worked-example.pitwell
  cat >"$design" <<'DESIGN'
{"format": "pitwell-design", "version": 1, "wellType": "unconfined-incomplete",
 "inputs": {"pitLength": "60", "pitWidth": "40", "permeability": "10", "drawdown": "6", "filterLength": "6",
 "wellDiameter": "0.4", "settlingLength": "4", "waterTableDepth": "2", "aquiferThickness": "20"}}
DESIGN
fi

export QT_QPA_PLATFORM=offscreen
"$build/app/pitwell" --sheet "$out/sheet.docx" "$design"
"$build/app/pitwell" --sheet "$out/sheet.pdf" "$design"
# A profile of its own, so that no user's LibreOffice settings take part.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf --outdir "$out/libreoffice" \
  "$out/sheet.docx" >/dev/null
pdftoppm -png -r 60 "$out/libreoffice/sheet.pdf" "$out/docx-page"
pdftoppm -png -r 60 "$out/sheet.pdf" "$out/pdf-page"
ls "$out"/*.png
