#!/usr/bin/env bash
# Opens the real window under Xvfb, clicks through every screen and saves a
# screenshot of each into shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
bash scripts/install-deps.sh xvfb xdotool imagemagick
quietly cmake --preset default
quietly cmake --build --preset default --target pitwell

mkdir -p shots
export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 640x400x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
sleep 1
./build/app/pitwell 2>/dev/null &
sleep 1.5

shot() { sleep 0.4; import -window root -crop 590x305+0+0 "shots/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; }

shot 1-welcome
click 352 290; shot 2-type-selection          # Command1
click 80 128; shot 3-parameter-entry          # Option2
click 456 256; shot 4-notes                   # Command3
click 236 282                                 # Command5
click 472 41
xdotool type --delay 20 "60	40	10	6	6	0.4	4"
click 472 209
xdotool type --delay 20 "2	20"
shot 5-parameters-filled
click 524 256; shot 6-results                 # Command4
click 40 234                                  # Command6
click 388 256; shot 7-type-reselection        # Command8
click 80 128                                  # Option2 again
click 472 41; xdotool key ctrl+a; xdotool type "0"
click 524 256; shot 8-error-report            # Command4 with a zero length
xdotool key Return
click 460 290; shot 9-exit-prompt             # Command2
xdotool key Tab Return                        # No
kill $xvfb
echo "screenshots in shots/"
