# Sourced by the probes that try the program on an X display: starting the
# programs of a session, waiting, and what a user sees of the program's
# windows ($app is the program's process id) and does with them.

# Starts a program in a process group of its own, its output to $1; its id
# goes to $last and to pids.
launch() { local out=$1; shift; setsid "$@" >"$out" 2>&1 </dev/null & last=$!; pids+=("$last"); }
# Runs the command until it succeeds, for $1 seconds at most.
waitFor() { local end=$((SECONDS + $1)); shift; until "$@" >/dev/null 2>&1; do [ $SECONDS -lt $end ] || return 1; sleep 0.1; done; }

# ---- what is on the screen
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
managed() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: no'; }
# The program's windows on screen, one id a line.
shownWindows() { local i; for i in $(xdotool search --pid "$app" 2>/dev/null); do viewable "$i" && echo "$i"; done; }
# The program's window titled $1 once it is on screen, none of the ids in $2
# (10 s at most).
window() {
  local end=$((SECONDS + 10)) i
  while [ $SECONDS -lt $end ]; do
    for i in $(xdotool search --pid "$app" 2>/dev/null); do
      case " ${2:-} " in *" $i "*) continue;; esac
      [ "$(xdotool getwindowname "$i" 2>/dev/null)" = "$1" ] && viewable "$i" && { echo "$i"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# A window of the program that came on screen and is none of the ids in $1:
# any (a menu), or with $2 = managed one the window manager manages (a
# dialog); 10 s at most.
newWindow() {
  local end=$((SECONDS + 10)) i
  while [ $SECONDS -lt $end ]; do
    for i in $(shownWindows); do
      case " $1 " in *" $i "*) continue;; esac
      [ "${2:-}" != managed ] || managed "$i" && { echo "$i"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# The client area of a window: x y width height.
geo() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/Width:/{w=$2}/Height:/{h=$2}END{print x, y, w, h}'; }
# The window that has the keyboard (the active one where the window manager
# says). The window the window manager names active is the first of its
# _NET_ACTIVE_WINDOW (xfwm4 adds a second, 0x0).
activeWindow() {
  local a
  a=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' | head -1)
  [ -n "$a" ] && [ $((a)) -ne 0 ] || a=$(xdotool getwindowfocus 2>/dev/null)
  echo "$a"
}
activeIs() { local a; a=$(activeWindow); [ -n "$a" ] && [ $((a)) -eq "$1" ]; }
transientFor() { echo $(($(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*' || echo 0))); }

# ---- the user's hand
click() { xdotool mousemove "$1" "$2" click 1; }
# Opens menu $2 of window $1 (by its title's place in the window's client,
# "x y") and clicks its item at ($3,$4) in the client. The windows shown
# before stay in $shownBefore, to tell a dialog that the item brings up.
chooseItem() {
  local x y w h menu
  read -r x y w h <<<"$(geo "$1")"
  shownBefore=$(shownWindows | tr '\n' ' ')
  click $((x + ${2% *})) $((y + ${2#* }))
  menu=$(newWindow "$shownBefore") || return 1
  click $((x + $3)) $((y + $4))
  waitFor 3 hidden "$menu"
}
