#!/usr/bin/env bash
# Tries the CC2 installation commands as a user would, under Xvfb: writes a
# generated installation, starts the editor with a settings folder of its
# own, chooses File > Select the CC2 installation... and File > Load all CC2
# vehicle related files... in the team list, opens "Team 012", erases a few
# shadow pixels and chooses File > Save. Then checks that the team's shadow
# file was rewritten and still reads back whole, and that its texture, which
# was not edited, was rewritten byte for byte. Screenshots go to OUT.
#
#   bash scripts/probe-cc2-installation.sh [OUT]     (default: build-probe/shots)
#
# The clicks are screen places on a 1600x1000 screen without a window
# manager, where every window opens at its stored or default place.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-probe/shots}
bash scripts/install-deps.sh xdotool
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak umbrak_write_cc2_installation fuzz_SpriteFile

work=$(mktemp -d)
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$out" "$work/home/.config"
QT_QPA_PLATFORM=offscreen ./build-probe/tests/umbrak_write_cc2_installation "$work/cc2" pc
cp -r "$work/cc2" "$work/original"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" ./build-probe/umbrak >"$work/umbrak.log" 2>&1 &
app=$!
sleep 4
shot() { import -window root "$out/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.8}"; }

shot 1-start
click 96 8                          # team list: File
click 194 29 1.5                    # Select the CC2 installation...
xdotool type --delay 20 "$work/cc2"
xdotool key Return
sleep 1
click 96 8                          # team list: File
click 213 51 2                      # Load all CC2 vehicle related files...
shot 2-team-list
click 168 100 2                     # the row of Team 012
window=$(xdotool search --name "Team 012" | head -1)
xdotool windowmove "$window" 320 0
sleep 0.5
click 332 251                       # Show Txtr off
for _ in 1 2 3; do click 369 159 0.5; done   # zoom in to 400 %
click 52 77                         # eraser
xdotool mousemove 470 115 mousedown 1
for x in 480 490 500 510 520 530; do xdotool mousemove "$x" 118; sleep 0.08; done
xdotool mouseup 1
sleep 0.5
shot 3-erased
click 340 8                         # editor: File
click 368 163 1.5                   # Save
shot 4-saved

status=0
shadow=$(find "$work/cc2" -iname vehs012)
texture=$(find "$work/cc2" -iname vehb012)
if cmp -s "$shadow" "$(find "$work/original" -iname vehs012)"; then
  echo "FAIL: the shadow file of Team 012 was not rewritten"; status=1
else
  echo "ok: the shadow file of Team 012 was rewritten"
fi
if QT_QPA_PLATFORM=offscreen ./build-probe/tests/fuzz/fuzz_SpriteFile "$shadow" >/dev/null; then
  echo "ok: the saved shadow file reads back whole and round-trips"
else
  echo "FAIL: the saved shadow file does not read back"; status=1
fi
if cmp -s "$texture" "$(find "$work/original" -iname vehb012)"; then
  echo "ok: the unedited texture is byte for byte as it was"
else
  echo "FAIL: the unedited texture changed"; status=1
fi
echo "screenshots in $out"
exit $status
