#!/usr/bin/env bash
# Starts the editor RUNS times in a row under Xvfb with the openbox window
# manager (or with none: --no-wm), each time with a settings folder of its
# own, and checks what a user sees: the tool palette and the team list come
# on screen, side by side, with their whole frames on it; Windows > Show
# tools brings the palette in front of an editor window that covers it; the
# hotpoint table, moved and closed, comes back where it was closed.
#
#   bash scripts/probe-window-manager.sh [--no-wm] [RUNS]     (default 8)
#
# The menu clicks are places in the editor window, for Qt's default style on
# a 1600x1000 screen. Prints one line a check and ends non-zero on a FAIL;
# the screen at the end of the last start goes to build-probe/window-manager.png.
set -euo pipefail
cd "$(dirname "$0")/.."
wm=openbox
if [ "${1:-}" = --no-wm ]; then wm=; shift; fi
runs=${1:-8}
bash scripts/install-deps.sh xdotool openbox wmctrl x11-utils
cmake -S . -B build-probe -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build build-probe -j"$(nproc)" --target umbrak

work=$(mktemp -d)
app= manager=
trap 'kill $app $manager $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
if [ -n "$wm" ]; then "$wm" >/dev/null 2>&1 & manager=$!; sleep 1; fi

status=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; status=1; fi; }
# The id of the program's window titled $1 once it is mapped (waits 5 s at most).
window() { local i; for _ in $(seq 50); do for i in $(xdotool search --pid "$app" 2>/dev/null); do
  [ "$(xdotool getwindowname "$i")" = "$1" ] && xwininfo -id "$i" | grep -q IsViewable && { echo "$i"; return; }
  done; sleep 0.1; done; }
# The client area of a window: x y width height.
geo() { [ -n "$1" ] || return 0; xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/Width:/{w=$2}/Height:/{h=$2}END{print x, y, w, h}'; }
# The frame's margins: left right top bottom (none without a window manager).
margins() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d , || true; }
onScreen() { local x y w h l r t b; read -r x y w h <<<"$(geo "$1")"; read -r l r t b <<<"$(margins "$1")"
  [ $((x - ${l:-0})) -ge 0 ] && [ $((y - ${t:-0})) -ge 0 ] && [ $((x + w + ${r:-0})) -le 1600 ] && [ $((y + h + ${b:-0})) -le 1000 ]; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
menu() { local x y w h; read -r x y w h <<<"$(geo "$editor")"; click $((x + 275)) $((y + 10)); click $((x + 320)) $((y + 7 + 22 * $1)) 1; }
# The colour of a screen pixel: the palette's foreground swatch is green.
pixel() { import -window root -crop "1x1+$1+$2" txt:- | grep -o 'srgb([0-9,]*)'; }
green='srgb(156,189,0)'

for run in $(seq "$runs"); do
  echo "-- start $run${wm:+ under $wm}"
  mkdir -p "$work/$run/.config"
  HOME="$work/$run" XDG_CONFIG_HOME="$work/$run/.config" ./build-probe/umbrak >"$work/$run/log" 2>&1 &
  app=$!
  tools=$(window Tools) teams=$(window "CC2 Vehicle Teams")
  check "the palette is on screen" '[ -n "$tools" ]'
  check "the team list is on screen" '[ -n "$teams" ]'
  [ -n "$tools" ] && [ -n "$teams" ] || { kill "$app"; wait "$app" || true; continue; }
  check "the palette's whole frame is on the screen" 'onScreen "$tools"'
  check "the team list's whole frame is on the screen" 'onScreen "$teams"'
  read -r tx ty tw th <<<"$(geo "$tools")"; read -r vx vy vw vh <<<"$(geo "$teams")"
  check "the team list stands 6 pixels right of the palette" '[ "$vx" -eq $((tx + tw + 6)) ]'

  swatch="$((tx + 10)) $((ty + 360))"
  check "the palette shows its foreground swatch" '[ "$(pixel $swatch)" = "$green" ]'
  click $((tx + 35)) $((ty + 12)) 1                    # the palette's CC2 button
  editor=$(window "Editing Vehicle Shadow")
  check "the palette's first button shows an editor window" '[ -n "$editor" ]'
  [ -n "$editor" ] || { kill "$app"; wait "$app" || true; continue; }
  xdotool windowmove "$editor" "$tx" "$ty" windowraise "$editor"; sleep 0.8
  check "an editor window covers the palette" '[ "$(pixel $swatch)" != "$green" ]'
  menu 1                                               # Windows > Show tools
  check "Show tools brings the palette to the front" '[ "$(pixel $swatch)" = "$green" ]'

  menu 3                                               # Windows > Show CC2 vehicle hotpoint table
  table=$(window "CC2 default vehicle hotpoint table")
  check "Show CC2 vehicle hotpoint table shows it" '[ -n "$table" ]'
  [ -n "$table" ] || { kill "$app"; wait "$app" || true; continue; }
  xdotool windowmove "$table" 700 300; sleep 0.8
  moved=$(geo "$table")
  if [ -n "$wm" ]; then wmctrl -i -c "$table"                           # its close box
  else read -r x y _ <<<"$moved"; click $((x + 50)) $((y + 40)); xdotool key ctrl+w; fi
  sleep 0.8
  check "the hotpoint table closes" '! xwininfo -id "$table" | grep -q IsViewable'
  menu 3
  check "the hotpoint table comes back where it was closed ($moved)" '[ "$(geo "$(window "CC2 default vehicle hotpoint table")")" = "$moved" ]'
  check "the hotpoint table's whole frame is on the screen" 'onScreen "$table"'
  import -window root "$work/shot.png"
  kill "$app"; wait "$app" || true
done
mkdir -p build-probe && cp "$work/shot.png" build-probe/window-manager.png 2>/dev/null || true
exit $status
