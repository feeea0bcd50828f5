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
# Then it opens Team 012 of a generated CC2 installation (a window with
# textures, for which the menus ask whether the clipboard holds a picture),
# and xclip, holding the PNG, is stopped (kill -STOP), as a program that
# hangs while it holds the clipboard: each of 3 presses of Ctrl+N over that
# window must show a new window, and Alt+E and Escape must open and close
# its Edit menu, within a second. Then a program that takes the clipboard
# and never answers, and one that names a PNG and a BMP picture and never
# sends either (umbrak_clipboard_owner): Ctrl+V then Alt+E over that window
# must show the Edit menu within about one of Qt's clipboard timeouts (5 s)
# the first time and within a second the second time, and the owner must be
# asked at most once for its formats and once for a picture. Last, a PNG
# that xclip holds must be pasted with Ctrl+V and copied back whole.
#
# UMBRAK_PROBE_DISPLAY is the first X display number tried (default 150),
# UMBRAK_PROBE_BUILD the build folder (default build-probe).
#
#   bash scripts/probe-clipboard-cost.sh [PRESSES]     (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
presses=${1:-20}
bash scripts/install-deps.sh xdotool xclip x11-utils imagemagick
build=${UMBRAK_PROBE_BUILD:-build-probe}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target umbrak umbrak_write_cc2_installation umbrak_clipboard_owner

work=$(mktemp -d)
app= holder= xvfb=
trap 'kill $app $holder $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
number=${UMBRAK_PROBE_DISPLAY:-150}
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:$number
sleep 1
convert -size 1600x1000 plasma: "$work/big.png"

mkdir -p "$work/home/.config"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$build"/umbrak >"$work/log" 2>&1 &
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
status=0
if [ "$picture" -gt "$limit" ]; then
  echo "FAIL: the picture costs more than $limit ms"
  status=1
else
  echo "ok: the picture costs no more than $limit ms"
fi

# A clipboard owner that stops answering. The enabling pass asks whether the
# clipboard holds a picture only for a window with textures: a CC2 team
# from a generated installation is opened through the team list (its menu
# and row at their places on a screen without window manager). The program
# asks the owner for its formats once, right after it took the clipboard; no
# key or menu waits for it.
set +e
ms() { date +%s%3N; }
shown() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort; }
activate() { xdotool windowfocus "$1"; sleep 0.3; }
# Milliseconds until a window of the program shows or hides, LIMIT at most
# (default 10000).
answered() {
  local before=$1 start=$2 limit=${3:-10000}
  while [ $(($(ms) - start)) -lt "$limit" ]; do
    [ "$(shown)" != "$before" ] && { echo $(($(ms) - start)); return; }
    sleep 0.02
  done
  echo "$limit"
}
within() {  # WHAT MS [LIMIT]
  local limit=${3:-1000}
  if [ "$2" -lt "$limit" ]; then echo "ok: $1 within $limit ms ($2 ms)"
  else echo "FAIL: $1 within $limit ms (took ${2} ms or more)"; status=1; fi
}
QT_QPA_PLATFORM=offscreen "$build"/tests/umbrak_write_cc2_installation "$work/cc2" pc
teams=$(window "CC2 Vehicle Teams")
[ -n "$teams" ] || { echo "FAIL: the team list does not show"; exit 1; }
xdotool windowmove "$editor" 400 300
xdotool mousemove 96 8 click 1; sleep 0.8            # the team list's File menu
xdotool mousemove 194 29 click 1; sleep 1.5          # Select the CC2 installation...
xdotool type --delay 20 "$work/cc2"; xdotool key Return; sleep 1
xdotool mousemove 96 8 click 1; sleep 0.8
xdotool mousemove 213 51 click 1; sleep 2            # Load all CC2 vehicle related files...
xdotool mousemove 168 100 click 1                    # the row of Team 012
team=$(window "Editing Vehicle Shadow:  Team 012")
[ -n "$team" ] || { echo "FAIL: Team 012 does not open"; exit 1; }
xdotool windowmove "$team" 400 300
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
xclip -quiet -selection clipboard -t image/png -i "$work/big.png" >/dev/null 2>&1 &
holder=$!
sleep 0.3
kill -STOP "$holder"
sleep 7   # a request made while it was stopping has timed out by now
for press in 1 2 3; do
  activate "$team"
  before=$(shown) start=$(ms)
  xdotool key ctrl+n
  within "Ctrl+N $press over Team 012 with a stopped clipboard owner shows a new window" "$(answered "$before" "$start")"
done
activate "$team"
before=$(shown) start=$(ms)
xdotool key alt+e
within "Alt+E opens Team 012's Edit menu with a stopped clipboard owner" "$(answered "$before" "$start")"
before=$(shown) start=$(ms)
xdotool key Escape Escape
within "Escape closes the menu with a stopped clipboard owner" "$(answered "$before" "$start")"
kill -CONT "$holder" 2>/dev/null

# A program that takes the clipboard and never answers, and one that names
# its formats (a PNG and a BMP picture) and never sends the picture
# (umbrak_clipboard_owner). Ctrl+V then Alt+E over Team 012, pressed as soon
# as the owner holds the clipboard, must show the Edit menu within about one
# of Qt's clipboard timeouts (5 s): the formats are asked for once, right
# after the change, and a paste asks for at most the one format it takes;
# the second Ctrl+V then Alt+E must show it at once. The owner logs every
# request it receives: at most one for its formats and one for a picture.
clipboardTimeout=5000
for mode in silent formats; do
  case $mode in
    silent) owner="an owner that never answers" ;;
    formats) owner="an owner that names its formats and never sends a picture" ;;
  esac
  kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
  activate "$team"
  "$build"/tests/umbrak_clipboard_owner "$mode" >"$work/owner-$mode" 2>&1 &
  holder=$!
  for _ in $(seq 50); do grep -q '^owner$' "$work/owner-$mode" && break; sleep 0.1; done
  grep -q '^owner$' "$work/owner-$mode" || { echo "FAIL: umbrak_clipboard_owner $mode does not take the clipboard"; exit 1; }
  for round in first second; do
    [ "$round" = first ] || activate "$team"
    before=$(shown) start=$(ms)
    xdotool key ctrl+v alt+e
    took=$(answered "$before" "$start" 120000)
    if [ "$round" = first ]; then
      within "Ctrl+V then Alt+E over Team 012, $round time, with $owner" "$took" $((clipboardTimeout + 2000))
    else
      within "Ctrl+V then Alt+E over Team 012, $round time, with $owner" "$took"
    fi
    before=$(shown) start=$(ms)
    xdotool key Escape Escape
    answered "$before" "$start" 120000 >/dev/null
  done
  asked=$(grep -v '^owner$' "$work/owner-$mode" | sort | uniq -c | awk '{printf "%s%s x%s", sep, $2, $1; sep=", "}')
  count=$(grep -vc '^owner$' "$work/owner-$mode" || true)
  allowed=$([ "$mode" = silent ] && echo 1 || echo 2)
  if [ "$count" -le "$allowed" ]; then echo "ok: $owner was asked $count times (${asked:-nothing})"
  else echo "FAIL: $owner was asked $count times, more than $allowed (${asked})"; status=1; fi
done

# A picture that another program holds is pasted all the same: Ctrl+V over
# Team 012 takes a 37x23 PNG from xclip as the floating cut-out, and Edit >
# Copy puts it back on the clipboard, where it reads back with the same
# size and pixels.
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
convert -size 37x23 'xc:rgb(248,8,64)' "$work/small.png"
xclip -quiet -selection clipboard -t image/png -i "$work/small.png" >/dev/null 2>&1 &
holder=$!
sleep 0.5
activate "$team"
xdotool key ctrl+v; sleep 0.5
xdotool key alt+e; sleep 0.7
xdotool key c; sleep 1
xclip -o -selection clipboard -t image/png >"$work/back.png" 2>/dev/null
if [ "$(identify -format %wx%h "$work/back.png" 2>/dev/null)" = 37x23 ] \
   && [ "$(compare -metric AE "$work/small.png" "$work/back.png" null: 2>&1)" = 0 ]; then
  echo "ok: a PNG that xclip holds is pasted, and copied back whole"
else
  echo "FAIL: a PNG that xclip holds is pasted, and copied back whole"; status=1
fi
exit $status
