#!/usr/bin/env bash
# Measures what a shortcut key costs the editor while another program holds
# a large picture on the clipboard. Starts the editor under Xvfb (no window
# manager) with a settings folder of its own, opens an editor window with
# the palette's first button, clicks into its shadow hotpoint list and
# presses Ctrl+0 PRESSES times: once while xclip holds a text on the
# clipboard, once while it holds a 1600x1000 PNG of noise. Prints the
# program's CPU time (user and system) for each round and fails when the
# picture costs more than twice the text plus 10 ms a press: a key press
# asks whether the clipboard holds a picture, and must not fetch it.
#
#   bash scripts/probe-clipboard-cost.sh [PRESSES]     (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
presses=${1:-20}
bash scripts/install-deps.sh xdotool xclip x11-utils imagemagick
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak

work=$(mktemp -d)
app= holder= xvfb=
trap 'kill $app $holder $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
number=150
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:$number
sleep 1
convert -size 1600x1000 plasma: "$work/big.png"

mkdir -p "$work/home/.config"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" ./build-probe/umbrak >"$work/log" 2>&1 &
app=$!
# The id of the program's window titled $1 once it is mapped (waits 5 s at most).
window() { local i; for _ in $(seq 50); do for i in $(xdotool search --pid "$app" 2>/dev/null); do
  [ "$(xdotool getwindowname "$i")" = "$1" ] && xwininfo -id "$i" | grep -q IsViewable && { echo "$i"; return; }
  done; sleep 0.1; done; }
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}END{print x, y}'; }
# The program's CPU time so far, in ms.
tick=$(getconf CLK_TCK)
cpu() { awk -v tick="$tick" '{sub(/^.*\) /, ""); print int(($12 + $13) * 1000 / tick)}' "/proc/$app/stat"; }
# Waits until the program uses no more CPU time (30 s at most).
idle() { local before now; now=$(cpu); for _ in $(seq 100); do sleep 0.3; before=$now; now=$(cpu)
  [ "$now" = "$before" ] && return; done; }

tools=$(window Tools)
[ -n "$tools" ] || { echo "FAIL: the palette does not show"; exit 1; }
read -r tx ty <<<"$(origin "$tools")"
xdotool mousemove $((tx + 35)) $((ty + 12)) click 1      # the palette's first button
editor=$(window "Editing Vehicle Shadow")
[ -n "$editor" ] || { echo "FAIL: the palette's first button shows no editor window"; exit 1; }
read -r ex ey <<<"$(origin "$editor")"
xdotool mousemove $((ex + 360)) $((ey + 300)) click 1    # the shadow group's per-frame list
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$editor" ] || { echo "FAIL: the editor window has no keyboard focus"; exit 1; }

# The CPU time of the presses while the clipboard holds what xclip is given.
measure() {
  [ -z "$holder" ] || { kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; }
  xclip -quiet -selection clipboard "$@" >/dev/null 2>&1 &
  holder=$!
  sleep 0.5
  idle
  local start; start=$(cpu)
  for _ in $(seq "$presses"); do xdotool key ctrl+0; sleep 0.05; done
  idle
  echo $(($(cpu) - start))
}
printf 'a text on the clipboard' >"$work/text"
text=$(measure -i "$work/text")
picture=$(measure -t image/png -i "$work/big.png")
echo "CPU time of $presses presses of Ctrl+0, text on the clipboard: $text ms"
echo "CPU time of $presses presses of Ctrl+0, 1600x1000 PNG on the clipboard: $picture ms"
limit=$((2 * text + 10 * presses))
if [ "$picture" -gt "$limit" ]; then
  echo "FAIL: the picture costs more than $limit ms"
  exit 1
fi
echo "ok: the picture costs no more than $limit ms"
