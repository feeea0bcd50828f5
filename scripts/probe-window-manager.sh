#!/usr/bin/env bash
# Tries the editor's windows under real window managers, as a user sees them,
# on a 1600x1000 Xvfb screen. For each window manager it starts the X server
# and the window manager (with the panel, also a dock panel that keeps the top
# 40 pixels of the screen), then the editor RUNS times, each time with a fresh
# settings folder, and checks:
#   start-up        the tool palette and the team list come on screen with
#                   their whole frames in the work area, the team list's frame
#                   6 pixels right of the palette's, each mapped once, where
#                   it then stays;
#   editor windows  the palette's first button and File > New editing window
#                   show editor windows that the window manager places (the
#                   program gives no position) with their whole frames on the
#                   screen, the first clear of the palette and the team list;
#                   one shown after the first was closed is mapped once;
#   conventions     the palette and the team list ask to stay out of taskbars
#                   and pagers, and Alt+Tab from the only editor window does
#                   not go to them; the editor window sent to workspace 1 and
#                   the user after it: the keyboard is not with them, they
#                   are there once the user works in the editor window, and
#                   back on workspace 0 with it; "show desktop" (wmctrl
#                   -k on) hides them and brings them back (-k off); the
#                   editor window dragged over them by its title bar, the
#                   button held, stays behind them;
#   stacking        the palette and the team list stay in front of an editor
#                   window whose title bar is clicked over them, and not in
#                   front of another program's window; Windows > Show tools
#                   brings the palette back in front of that window;
#   hotpoint table  moved and closed, it comes back where it was closed;
#   dialogs         the team list's folder dialog, and the open dialog of an
#                   editor window at the top of the screen and of one over
#                   the palette, have their whole frames on the screen and
#                   stand in front of the palette and the team list;
#   CC2 teams       (a second start, on a generated CC2 installation that
#                   the team list loads) the team list over the palette and
#                   Team 012's editor window over both, title bars clicked:
#                   5 idle seconds cost the program and the window manager a
#                   few tens of ms of CPU at most, the two stay in front, the
#                   editor keeps the keyboard and a value typed into its
#                   hotpoint cell is saved; minimising Team 015's editor
#                   window and then Team 012's leaves the palette and the team
#                   list on screen; Alt+F opens a menu in front of them;
#                   another program's new window comes in front of them
#                   without the keyboard going to them, and, clicked, stays
#                   in front of them, and a click on a palette tool raises
#                   no editor window over it; Alt+Tab from it comes back to
#                   the editor window worked in last; the editor window
#                   clicked over another program's window ends above it,
#                   the palette and the team list above it, and 300 moves
#                   of the other window cost the program 150 ms of CPU at
#                   most; after fullscreen and back the palette and the
#                   team list are in front of the editor window; the four
#                   shadow dialogs and the file dialogs of Save as belong
#                   to the editor window and give it the keyboard back, the
#                   team list's folder dialog to the team list; a new
#                   editor window gets the keyboard and, closed, hands it
#                   back to the editor window before; the unsaved-changes
#                   question belongs to its editor window;
#   window boxes    every window of the program (umbrak_show_windows) asks
#                   for the boxes it should have, and has them, as far as the
#                   window manager lets a program decide;
#   quiet           each start of the program writes nothing to its standard
#                   error (a user's terminal).
#   replaced        (--replaced) the window manager replaced while the
#                   program runs: openbox stopped by TERM or KILL and twm
#                   started, twm replaced by openbox, openbox started where
#                   none ran, openbox --replace: the palette and the team
#                   list named transient as after a start under the new
#                   one, and in front of an editor window clicked over them.
# A check of a property of the palette and the team list names it in
# brackets ([above], [drag], [workspace], [minimise], [show-desktop],
# [placement], [dialog], [other-program], [taskbar], [keyboard], [idle],
# [menu], [quiet], [raise], [other-moves], [fullscreen], [dialog-keyboard],
# [wm-replaced]); the end of the output counts each property's checks by
# session: with --qt-defaults the program leaves the palette and the team
# list as Qt makes them (UMBRAK_QT_WINDOW_DEFAULTS), so that the two runs give
# the matrix "Qt's own utility windows" against "the program".
# The two-screen check (Xvfb 2880x1000, RandR monitors LEFT 1600x1000 at 0,0
# and RIGHT 1280x800 at 1600,200, openbox) moves the hotpoint table onto RIGHT
# and checks that it comes back there after a close and after a restart, that
# a team list placement stored on RIGHT puts the team list there, and that
# the palette, the team list, an editor window and the hotpoint table moved
# onto RIGHT come onto LEFT, whole, when RIGHT is taken away (xrandr
# --delmonitor). Then, with the main screen below a second one (Xvfb
# 1600x1800, MAIN 1600x1000 at 0,800 the primary one, TOP 1280x800 at 160,0),
# under openbox, icewm and xfwm4, that the palette and the team list come up
# on MAIN, 6 pixels apart as frames.
#
#   bash scripts/probe-window-manager.sh [--wm NAME[,NAME...]|all|none]
#                                        [--panel|--no-panel] [--two-screens] [--replaced]
#                                        [--qt-defaults] [--display N] [--no-build] [RUNS]
#
# NAME: openbox, icewm, xfwm4, fluxbox, twm, metacity; all (the default) is
# every one of them, none (or --no-wm) runs without a window manager. Without
# options each window manager is tried RUNS times (default 3) without and with
# the panel, and then the two-screen check runs: the whole probe in one go.
# --panel or --no-panel keeps one of the two; --two-screens runs the
# two-screen checks alone. X displays are taken from :160 on, or from
# --display N (or UMBRAK_PROBE_DISPLAY) on; the programs come from
# build-probe, built first unless --no-build, or from the folder
# UMBRAK_PROBE_BUILD names (relative to the checkout). Menus are clicked by
# position, for Qt's default style on these screens. Prints one line a
# check, "ok: WM: ..." or "FAIL: WM: ...", with what it measured; ends
# non-zero on a FAIL. The screen at the end
# of each session goes to window-manager-WM.png in that folder.
set -u
cd "$(dirname "$0")/.."

allManagers=(openbox icewm xfwm4 fluxbox twm metacity)
managers=() layouts=() narrowed= twoScreens= replaced= runs=3 build=yes qtDefaults=
display=${UMBRAK_PROBE_DISPLAY:-160} buildDir=${UMBRAK_PROBE_BUILD:-build-probe}
usage() { echo usage:; sed -n '/^#   bash /,/^#$/s/^#//p' "$0"; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --wm) [ $# -ge 2 ] || usage; IFS=, read -ra managers <<<"$2"; narrowed=yes; shift;;
    --no-wm) managers=(none); narrowed=yes;;
    --panel) layouts+=(panel); narrowed=yes;;
    --no-panel) layouts+=(plain); narrowed=yes;;
    --two-screens) twoScreens=yes;;
    --replaced) replaced=yes;;
    --display) [ $# -ge 2 ] && [ -n "${2##*[!0-9]*}" ] || usage; display=$2; shift;;
    --no-build) build=;;
    --qt-defaults) qtDefaults=yes;;
    ''|*[!0-9]*) usage;;
    *) runs=$1;;
  esac
  shift
done
if [ ${#managers[@]} -eq 0 ] || [ "${managers[0]}" = all ]; then managers=("${allManagers[@]}"); fi
[ ${#layouts[@]} -gt 0 ] || layouts=(plain panel)
if [ -z "$narrowed" ]; then
  if [ -n "$twoScreens$replaced" ]; then managers=(); else twoScreens=yes replaced=yes; fi
fi
for m in "${managers[@]}"; do case " ${allManagers[*]} none " in *" $m "*) ;; *) usage;; esac; done

bash scripts/install-deps.sh xdotool openbox icewm xfwm4 fluxbox twm metacity dbus dbus-x11 wmctrl \
  x11-utils x11-xserver-utils xterm || exit 1
if [ -n "$build" ]; then
  cmake -S . -B "$buildDir" -DCMAKE_BUILD_TYPE=Release -DUMBRAK_BUILD_TESTS=ON >/dev/null || exit 1
  cmake --build "$buildDir" -j"$(nproc)" --target umbrak umbrak_show_windows umbrak_probe_panel \
    umbrak_write_cc2_installation >/dev/null || exit 1
fi

# ---- processes: each runs in a process group of its own (a window manager
# under dbus-run-session brings a bus daemon), ended by its id.
work=$(mktemp -d)
# The programs run as in a user's session, which has a runtime folder.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Their temporary files stay in the work folder: a program ended by a signal
# at the end of a session leaves its own behind.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
pids=()
. scripts/lib/x-windows.sh
finish() {
  local p kept=() end=$((SECONDS + 5))
  for p in "$@"; do [ -z "$p" ] || kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null; done
  for p in "$@"; do
    [ -n "$p" ] || continue
    while ! processGone "$p" && [ $SECONDS -lt $end ]; do sleep 0.1; done
    processGone "$p" || kill -KILL -- "-$p" 2>/dev/null || kill -KILL "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  for p in "${pids[@]}"; do case " $* " in *" $p "*) ;; *) kept+=("$p");; esac; done
  pids=("${kept[@]}")
}
# Whether the process ended (a child that ended stays a zombie until waited for).
processGone() { [ ! -e "/proc/$1" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
trap 'finish "${pids[@]}"; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# ---- results
# A check of one of the properties the palette and the team list must have
# names it first, in brackets ("[drag] ..."): the matrix at the end counts
# each property's checks by session.
status=0 label=
declare -A passed failed propertyPassed propertyFailed
check() {
  local what=$1 property=; shift
  [[ $what =~ ^\[([a-z-]+)\] ]] && property=${BASH_REMATCH[1]}
  if "$@"; then
    echo "ok: $label: $what"; passed[$label]=$((${passed[$label]:-0} + 1))
    [ -z "$property" ] || propertyPassed[$label $property]=$((${propertyPassed[$label $property]:-0} + 1))
  else
    echo "FAIL: $label: $what"; failed[$label]=$((${failed[$label]:-0} + 1)); status=1
    [ -z "$property" ] || propertyFailed[$label $property]=$((${propertyFailed[$label $property]:-0} + 1))
  fi
}
skip() { echo "skip: $label: $1"; }

# ---- the session: X server, window manager, panel
startX() {
  local n=$display
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  launch "$work/xvfb.log" Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset
  xserver=$last
  export DISPLAY=:$n
  waitFor 10 xdpyinfo
}
# A session bus for the programs of the session (else each start of the
# editor would launch a bus of its own that outlives it).
startBus() {
  launch "$work/bus.log" dbus-daemon --session --nofork --print-address=1
  bus=$last
  waitFor 5 grep -q '^unix:' "$work/bus.log"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.log")
  export DBUS_SESSION_BUS_ADDRESS
}
ewmhReady() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
rootHasChildren() { xwininfo -root -children | grep -q '^ *0x'; }
# twm places a new window where the user clicks, holding the server meanwhile:
# it places them at random instead. Its system file decorates transients. A
# click on a title bar moves or raises the window there, and the move holds
# the server: a click's release that comes after the grab never arrives and
# the probe waits for ever. The title bar only raises here, as a click on it
# does there.
startManager() {
  manager=
  case $1 in
    none) return 0;;
    twm) { cat /etc/X11/twm/system.twmrc; echo RandomPlacement; echo 'Button1 = : title : f.raise'; } >"$work/twmrc"
         launch "$work/wm.log" twm -f "$work/twmrc";;
    xfwm4|metacity) launch "$work/wm.log" env NO_AT_BRIDGE=1 dbus-run-session "$1";;
    *) launch "$work/wm.log" "$1";;
  esac
  manager=$last
  if [ "$1" = twm ]; then waitFor 10 rootHasChildren; else waitFor 10 ewmhReady; fi
  sleep 0.5
}
# The panel: a dock window that keeps the top 40 pixels for itself.
startPanel() {
  launch "$work/panel.log" ./$buildDir/tests/umbrak_probe_panel 40
  panel=$last
  waitFor 5 workAreaTopIs 40
  check "the panel keeps the top 40 pixels: the work area is $(workArea)" workAreaTopIs 40
}
# The work area as a rectangle: left top right bottom (right and bottom
# exclusive); the whole screen where the window manager keeps none.
workArea() {
  local a
  read -ra a <<<"$(xprop -root _NET_WORKAREA 2>/dev/null | grep -o '= [0-9, ]*' | tr -d '=,')"
  if [ ${#a[@]} -ge 4 ]; then echo "${a[0]} ${a[1]} $((a[0] + a[2])) $((a[1] + a[3]))"
  else xwininfo -root | awk '/Width:/{w=$2}/Height:/{h=$2}END{print 0, 0, w, h}'; fi
}
workAreaTopIs() { local l t r b; read -r l t r b <<<"$(workArea)"; [ "$t" = "$1" ]; }

# ---- what is on the screen
gone() { hidden "$1"; }
# The window at the root that holds the window: its frame (the window itself
# without a window manager).
rootChild() {
  local w=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  while parent=$(xwininfo -id "$w" -tree 2>/dev/null | awk '/Parent window id:/{print $4}') && [ -n "$parent" ]; do
    [ $((parent)) -eq $((root)) ] && break
    w=$parent
  done
  echo $((w))
}
# The frame's margins as the window manager reports them: left right top bottom.
margins() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '= [0-9, ]*' | tr -d '=,'; }
# The frame around a window as the user sees it: left top right bottom. The
# margins the window manager reports, where it reports them (metacity's frame
# window is larger by borders nobody sees), else the window at the root that
# holds it, border included (twm; the window itself without window manager).
frame() {
  local x y w h l r t b
  read -r x y w h <<<"$(geo "$1")"
  read -r l r t b <<<"$(margins "$1")"
  if [ -n "$l" ]; then echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"; return; fi
  xwininfo -id "$(rootChild "$1")" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}
    /Width:/{w=$2}/Height:/{h=$2}/Border width:/{b=$3}END{print x, y, x + w + 2 * b, y + h + 2 * b}'
}
# Whether the rectangle $1 lies inside the rectangle $2 (left top right bottom).
inside() {
  local l t r b L T R B
  read -r l t r b <<<"$1"; read -r L T R B <<<"$2"
  [ -n "$l" ] && [ "$l" -ge "$L" ] && [ "$t" -ge "$T" ] && [ "$r" -le "$R" ] && [ "$b" -le "$B" ]
}
# Whether the point ($2,$3) lies in the rectangle $1.
holds() { local l t r b; read -r l t r b <<<"$1"; [ -n "$l" ] && [ "$2" -ge "$l" ] && [ "$2" -lt "$r" ] && [ "$3" -ge "$t" ] && [ "$3" -lt "$b" ]; }
# The colour of a screen pixel, #RRGGBB.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
pixelIs() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# Whether the pixel shows the colour within 2 s, and still does a moment later.
keepsColour() { waitFor 2 pixelIs "$@" && sleep 0.3 && pixelIs "$@"; }
# A check that the palette's swatch shows colour $2: the message tells what it
# showed.
checkSwatch() {
  local result=0
  keepsColour "$swatchX" "$swatchY" "$2" || result=1
  check "$1 (swatch at $swatchX,$swatchY shows $(pixel "$swatchX" "$swatchY"))" [ $result = 0 ]
}
green='#9CBD00' yellow='#FFFF00'
activeName() { xdotool getwindowname "$(activeWindow)" 2>/dev/null; }
# Whether none of the windows given has the keyboard.
noneActive() { local w; for w; do ! activeIs "$w" || return 1; done; }
# Whether the rectangles $1 and $2 (left top right bottom) overlap.
overlap() {
  local l t r b L T R B
  read -r l t r b <<<"$1"; read -r L T R B <<<"$2"
  [ "$l" -lt "$R" ] && [ "$L" -lt "$r" ] && [ "$t" -lt "$B" ] && [ "$T" -lt "$b" ]
}
# Whether window $1's frame overlaps none of the frames of the windows after it.
clearOf() { local f w; f=$(frame "$1"); shift; for w; do ! overlap "$f" "$(frame "$w")" || return 1; done; }
# Whether the window manager says it supports the hint.
supports() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "\b$1\b"; }
netState() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -o '_NET_WM_STATE_[A-Z_]*' | sed 's/_NET_WM_STATE_//' | tr '\n' ' '; }
skipsTaskbarAndPager() { local s; s=$(netState "$1"); [[ " $s" == *" SKIP_TASKBAR "* && " $s" == *" SKIP_PAGER "* ]]; }
desktopOf() { xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null | grep -o '[0-9]*$'; }

# ---- what the root window saw: every window at the root is logged (xev) from
# before the program starts; a record is one event. The log is known to run
# once a property set on the root shows in it.
watching() { xprop -root -f UMBRAK_PROBE_WATCH 8s -set UMBRAK_PROBE_WATCH 1; grep -q UMBRAK_PROBE_WATCH "$eventLog"; }
records() { awk -v RS= 'END { print NR }' "$eventLog"; }
# How the client $1, held by the frame $2 (the window at the root that holds
# it now), came on screen since record $3: "MAPS UNMAPS X Y". MAPS counts each
# time it was put into a frame (a window manager does that when the program
# maps it) and each time it or that frame was mapped at the root; X Y is where
# that frame stood when first mapped.
mapHistory() {
  awk -v RS= -v client="$(printf '0x%x' "$1")" -v frame="$(printf '0x%x' "$2")" -v from="${3:-0}" \
      -v root="$(xwininfo -root | awk '/Window id:/{print $4}')" '
    {
      type = $1; sub(/Notify$/, "", type); s = $0; w = ""
      while (match(s, /window 0x[0-9a-f]+/)) { w = substr(s, RSTART + 7, RLENGTH - 7); s = substr(s, RSTART + RLENGTH) }
      if ((type == "Create" || type == "Configure") && match($0, /\(-?[0-9]+,-?[0-9]+\)/)) {
        split(substr($0, RSTART + 1, RLENGTH - 2), p, ","); x[w] = p[1]; y[w] = p[2]
      }
      if (NR <= from || (w != client && w != frame)) next
      if (type == "Reparent" && match($0, /parent 0x[0-9a-f]+/) && substr($0, RSTART + 7, RLENGTH - 7) != root) framed++
      if (type == "Map") { mapped++; if (!seen++) { fx = x[w]; fy = y[w] } }
      if (type == "Unmap") unmaps++
    }
    END { print (framed > mapped ? framed : mapped) + 0, unmaps + 0, fx, fy }' "$eventLog"
}

# ---- the user's hand
# A click in the title bar of window $1, $2 pixels right of its client's left
# edge: in the frame's top margin above the client. (The right part of a
# narrow title bar may be all buttons: icewm puts five there.)
clickTitle() {
  local x y w h l t r b
  # Without a window manager there is no title bar: the window is raised and
  # given the keyboard, as a click on one would.
  if [ "$wm" = none ]; then xdotool windowraise "$1" windowfocus "$1"; return; fi
  read -r x y w h <<<"$(geo "$1")"; read -r l t r b <<<"$(frame "$1")"
  click $((x + $2)) $(((t + y) / 2))
}
# Gives window $1 the keyboard before keys are pressed: asks the window
# manager to activate it (twm knows no such request, nor is there one without
# a window manager: the keyboard is given to the window directly). twm gives
# the keyboard to the window under the pointer, as its users know: the
# window is raised and the pointer goes into it first, near its lower right
# corner (where no menu of the window opens), or twm hands the keyboard back
# to the window the pointer was left over.
activate() {
  local x y w h
  case $wm in
    twm) read -r x y w h <<<"$(geo "$1")"
         xdotool windowraise "$1"; sleep 0.2
         xdotool mousemove $((x + w - 20)) $((y + h - 20)); xdotool windowfocus "$1";;
    none) xdotool windowfocus "$1";;
    *) xdotool windowactivate "$1";;
  esac
  waitFor 2 activeIs "$1"; sleep 0.2
}
# Moves window $1 so that its client stands at ($2,$3). Window managers put
# the frame where a move asks for the client: the move is corrected once by
# what came of it.
moveClientTo() {
  local before x y w h
  before=$(geo "$1")
  xdotool windowmove "$1" "$2" "$3"
  waitFor 2 changed "$1" "$before"; sleep 0.2
  read -r x y w h <<<"$(geo "$1")"
  [ "$x $y" != "$2 $3" ] || return 0
  xdotool windowmove "$1" $((2 * $2 - x)) $((2 * $3 - y))
  waitFor 2 clientAt "$1" "$2" "$3"
}
changed() { [ "$(geo "$1")" != "$2" ]; }
clientAt() { local x y w h; read -r x y w h <<<"$(geo "$1")"; [ "$x $y" = "$2 $3" ]; }
# The editor window's Windows menu: item 1 Show tools, 3 the hotpoint table.
windowsMenu() { chooseItem "$1" "275 10" 320 $((7 + 22 * $2)); }
# Closes a window by its close box; twm has none in its system file, and
# without a window manager there is none: there Ctrl+W closes it.
closeBox() {
  case $wm in
    twm|none) activate "$1"; xdotool key ctrl+w;;
    *) wmctrl -i -c "$1";;
  esac
  waitFor 5 gone "$1"
}
# Whether the window's size hints carry a position (program- or user-given).
noPositionGiven() { ! xprop -id "$1" WM_NORMAL_HINTS | grep -q 'specified location'; }

# ---- one start of the editor, with a settings folder of its own
startEditor() {
  mkdir -p "$1/.config"
  eventLog=$1/events
  launch "$eventLog" stdbuf -oL xev -root -event substructure -event property
  watcher=$last
  waitFor 5 watching
  appLog=$1/log
  launch "$appLog" env HOME="$1" XDG_CONFIG_HOME="$1/.config" ${qtDefaults:+UMBRAK_QT_WINDOW_DEFAULTS=1} ./$buildDir/umbrak
  app=$last
}
# The program ends; what it wrote to its standard error, a user's terminal,
# is checked: nothing.
stopEditor() {
  finish "$app" "$watcher" ${yellowTerm:-}; yellowTerm=
  check "[quiet] the program wrote nothing to its standard error ($(wc -l <"$appLog") lines: $(sort "$appLog" | uniq -c | sort -rn | head -3 | sed 's/^ *//' | tr '\n' ';'))" \
    [ ! -s "$appLog" ]
}

# Start-up: the palette and the team list
# come on screen, whole, in the work area, the team list's frame 6 pixels
# right of the palette's (the windows themselves without window manager),
# each mapped once where it then stays.
checkStartUp() {
  tools=$(window Tools) teams=$(window "CC2 Vehicle Teams")
  check "the palette is on screen" [ -n "$tools" ]
  check "the team list is on screen" [ -n "$teams" ]
  [ -n "$tools" ] && [ -n "$teams" ] || return 1
  sleep 1.5
  local area pf tf w f maps unmaps x y
  area=$(workArea) pf=$(frame "$tools") tf=$(frame "$teams")
  check "the palette's whole frame is in the work area (frame $pf, work area $area)" inside "$pf" "$area"
  check "the team list's whole frame is in the work area (frame $tf, work area $area)" inside "$tf" "$area"
  check "the team list's frame stands 6 pixels right of the palette's (palette frame $pf, team list frame $tf)" \
    [ "$(cut -d' ' -f1 <<<"$tf")" -eq $(($(cut -d' ' -f3 <<<"$pf") + 6)) ]
  for w in "$tools:palette" "$teams:team list"; do
    f=$(rootChild "${w%%:*}")
    read -r maps unmaps x y <<<"$(mapHistory "${w%%:*}" "$f")"
    check "the ${w#*:} was mapped once (mapped $maps times, unmapped $unmaps)" [ "$maps $unmaps" = "1 0" ]
    check "the ${w#*:} stays where it was mapped (mapped at $x,$y; 1.5 s later at $(geo "$f" | cut -d' ' -f1,2))" \
      [ "$x $y" = "$(geo "$f" | cut -d' ' -f1,2)" ]
  done
  read -r tx ty _ <<<"$(geo "$tools")"
  swatchX=$((tx + 10)) swatchY=$((ty + 360))
  checkSwatch "the palette shows its foreground swatch" $green
}

# An editor window the window manager places: no position in its
# size hints (the settings folder holds no placement), the whole frame in the
# work area.
checkPlacedByManager() {
  local f
  f=$(frame "$2")
  check "$1 carries no position in its size hints ($(xprop -id "$2" WM_NORMAL_HINTS | grep -o '[a-z]* specified location.*' | tr '\n' ' '))" \
    noPositionGiven "$2"
  check "$1 has its whole frame in the work area (frame $f, work area $(workArea))" inside "$f" "$(workArea)"
}

# The palette's first button clicked the moment the pointer arrives shows the
# editor window. Closed by its close box and shown again, the new editor
# window is mapped once: its frame is not withdrawn and mapped anew.
checkEditorWindows() {
  local tx ty from maps unmaps x y f
  read -r tx ty _ <<<"$(geo "$tools")"
  click $((tx + 35)) $((ty + 12))
  editor=$(window "Editing Vehicle Shadow")
  check "the palette's first button shows an editor window" [ -n "$editor" ]
  [ -n "$editor" ] || return 1
  sleep 0.5
  checkPlacedByManager "the editor window" "$editor"
  # twm places at random here, and without a window manager nothing places.
  if [ "$wm" = twm ] || [ "$wm" = none ]; then skip "the first editor window clear of the palette: $wm does not look for room"
  else
    check "[placement] the first editor window comes clear of the palette and the team list (its frame $(frame "$editor"), the palette's $(frame "$tools"), the team list's $(frame "$teams"))" \
      clearOf "$editor" "$tools" "$teams"
  fi
  closeBox "$editor"
  check "the editor window closes by its close box" gone "$editor"
  from=$(records)
  click $((tx + 35)) $((ty + 12))
  editor=$(window "Editing Vehicle Shadow" "$editor")
  check "the palette's first button shows a new editor window after a close" [ -n "$editor" ]
  [ -n "$editor" ] || return 1
  f=$(rootChild "$editor")
  sleep 1.5
  read -r maps unmaps x y <<<"$(mapHistory "$editor" "$f" "$from")"
  check "the new editor window was mapped once (mapped $maps times, unmapped $unmaps, frame then $(printf 0x%x "$f"), now $(printf 0x%x "$(rootChild "$editor")"))" \
    [ "$maps $unmaps $f" = "1 0 $(rootChild "$editor")" ]
  checkPlacedByManager "the new editor window" "$editor"
}

# ---- the palette and the team list beside the only editor window, as the
# window manager's conventions have them: out of its taskbar and window
# list, on the workspace the user works on, hidden and back with the
# desktop, in front of the editor window dragged over them.
checkConventions() {
  checkTaskbar "$1"
  checkWorkspace "$1"
  checkShowDesktop "$1"
  checkDrag "$1"
  return 0
}
checkTaskbar() {
  local w
  if [ "$wm" = twm ] || [ "$wm" = none ]; then skip "taskbar and window list: $wm has none"; return; fi
  for w in "$tools:palette" "$teams:team list"; do
    check "[taskbar] the ${w#*:} asks to stay out of taskbars and pagers (state: $(netState "${w%%:*}"))" \
      skipsTaskbarAndPager "${w%%:*}"
  done
  # icewm's and fluxbox's Alt+Tab go to every window that takes the
  # keyboard, whatever it asks (tried with the states set by wmctrl):
  # their taskbars leave them out.
  case $wm in
    icewm|fluxbox) skip "Alt+Tab: $wm's window switcher lists windows that stay out of its taskbar";;
    *) activate "$1"
       xdotool key alt+Tab; sleep 1
       check "[taskbar] Alt+Tab from the only editor window goes to neither the palette nor the team list (active: $(activeName))" \
         noneActive "$tools" "$teams"
       activate "$1";;
  esac
}
# The editor window sent to workspace 1 and the user after it: the keyboard
# is not with the palette or the team list, and once the user works in the
# editor window they are there; back on workspace 0 with it, they are there
# too.
checkWorkspace() {
  local n
  n=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -o '[0-9]*$')
  if [ -z "$n" ]; then skip "workspaces: $wm has none"; return; fi
  [ "$n" -ge 2 ] || { wmctrl -n 2; sleep 0.5; }
  activate "$1"
  wmctrl -i -r "$1" -t 1; sleep 0.3; wmctrl -s 1; sleep 1
  check "[workspace] on workspace 1 the keyboard is with neither of them (active: $(activeName))" noneActive "$tools" "$teams"
  activate "$1"
  check "[workspace] the palette goes to workspace 1 with the editor window (its workspace $(desktopOf "$tools"), the editor's $(desktopOf "$1"))" \
    viewable "$tools"
  check "[workspace] ... and the team list (its workspace $(desktopOf "$teams"))" viewable "$teams"
  # Back on workspace 0, the editor window sent there too, the user works
  # in it.
  wmctrl -s 0; sleep 0.3; wmctrl -i -r "$1" -t 0; sleep 0.5
  activate "$1"
  check "[workspace] back on workspace 0 with the editor window, so are the palette and the team list (workspaces $(desktopOf "$tools"), $(desktopOf "$teams"))" \
    eval 'viewable "$tools" && viewable "$teams"'
}
# Show desktop hides the palette and the team list with the editor window,
# and brings them back with it.
checkShowDesktop() {
  if ! supports _NET_SHOWING_DESKTOP; then skip "show desktop: $wm has none"; return; fi
  activate "$1"
  wmctrl -k on; sleep 1
  check "[show-desktop] show desktop hides the palette (state $(wmState "$tools"))" gone "$tools"
  check "[show-desktop] ... and the team list (state $(wmState "$teams"))" gone "$teams"
  check "[show-desktop] ... and the keyboard is with neither (active: $(activeName))" noneActive "$tools" "$teams"
  echo "   the editor window's state: $(wmState "$1")"
  wmctrl -k off; sleep 1
  waitFor 3 viewable "$1" || { wmctrl -i -a "$1"; sleep 1; }
  check "[show-desktop] back from the desktop with the editor window, the palette is there (state $(wmState "$tools"))" normalAndViewable "$tools"
  check "[show-desktop] ... and the team list (state $(wmState "$teams"))" normalAndViewable "$teams"
  activate "$1"
}
# The editor window dragged by its title bar over the palette and the team
# list, the button held: they stay in front of it during the drag.
checkDrag() {
  local x y w h l t r b sx sy i dragged=$1
  if [ "$wm" = twm ] || [ "$wm" = none ]; then skip "a drag: $wm moves no window by its title bar here"; return; fi
  moveClientTo "$1" 300 300
  activate "$1"
  read -r x y w h <<<"$(geo "$1")"; read -r l t r b <<<"$(frame "$1")"
  sx=$((x + 150)) sy=$(((t + y) / 2))
  xdotool mousemove "$sx" "$sy" mousedown 1; sleep 0.3
  for i in $(seq 30); do xdotool mousemove $((sx - 10 * i)) $((sy - 4 * i)); sleep 0.03; done
  sleep 0.5
  check "the editor window dragged lies over the palette and the team list (its frame $(frame "$1"))" \
    eval '! clearOf "$dragged" "$tools" && ! clearOf "$dragged" "$teams"'
  checkSwatch "[drag] the palette stays in front of the editor window dragged over it, the button held" $green
  check "[drag] ... and the team list (its frame $(frame "$teams"))" inFront "$teams" "$1"
  xdotool mouseup 1; sleep 0.5
  check "[drag] after the drag the palette is in front of the editor window" inFront "$tools" "$1"
  check "[drag] ... and the team list" inFront "$teams" "$1"
}

# Moves window $1 over the palette's swatch, its title bar below the team
# list, so that a click right of the palette reaches it.
moveOverPalette() {
  local teamsBottom l t r b x y w h
  teamsBottom=$(frame "$teams" | cut -d' ' -f4)
  read -r x y w h <<<"$(geo "$1")"; read -r l t r b <<<"$(frame "$1")"
  moveClientTo "$1" "$(geo "$tools" | cut -d' ' -f1)" $((teamsBottom + y - t + 5))
}
# Clicks the title bar of window $1, moved over the palette, 40 pixels right
# of the palette: the window manager raises it and makes it active.
clickOverPalette() {
  local right x
  right=$(frame "$tools" | cut -d' ' -f3) x=$(geo "$1" | cut -d' ' -f1)
  clickTitle "$1" $((right + 40 - x))
  waitFor 2 activeIs "$1"; sleep 0.3
}

# Whether window $1's frame stands in front of window $2's: of the two, it
# comes first in the root's list of children, which runs top-most first.
inFront() {
  local a b id
  a=$(rootChild "$1") b=$(rootChild "$2")
  for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    [ $((id)) -eq "$a" ] && return 0
    [ $((id)) -eq "$b" ] && return 1
  done
  return 1
}

# The palette and the team list float above the editor windows: an editor
# window moved over the palette and clicked on its title bar leaves the
# palette in front, also when clicked again; moved over the team list's
# lower right corner and clicked, it stays behind the team list.
checkFloatingInFront() {
  local round x y w h l t r b teamsRight teamsBottom
  moveOverPalette "$1"
  for round in first again; do
    clickOverPalette "$1"
    checkSwatch "[above] the palette stays in front of $2 clicked over it, $round (its frame $(frame "$1"))" $green
  done
  read -r l t teamsRight teamsBottom <<<"$(frame "$teams")"
  read -r x y w h <<<"$(geo "$1")"; read -r l t r b <<<"$(frame "$1")"
  moveClientTo "$1" $((teamsRight - 60 + x - l)) $((teamsBottom - 60 + y - t))
  clickTitle "$1" 100
  waitFor 2 activeIs "$1"; sleep 0.3
  check "[above] the team list stays in front of $2 clicked over its corner (team list frame $(frame "$teams"), the other $(frame "$1"))" \
    inFront "$teams" "$1"
}
# File > New editing window (Ctrl+N) shows an editor window the window
# manager places: its id goes to $second.
checkNewEditingWindow() {
  local before
  activate "$editor"
  before=$(shownWindows | tr '\n' ' ')
  xdotool key ctrl+n
  second=$(newWindow "$before" managed)
  check "File > New editing window (Ctrl+N) shows an editor window" [ -n "$second" ]
  [ -n "$second" ] || return 1
  checkPlacedByManager "the new editing window" "$second"
}
# Another program's window clicked over the palette covers it: the palette
# does not stay above every window. Windows > Show tools brings it back in
# front of that window.
checkOtherProgram() {
  local other
  launch "$work/xterm.log" xterm -bg yellow -fg yellow -cr yellow -geometry 60x30+0+0 -title umbrak-probe-other -e sleep 600
  yellowTerm=$last
  waitFor 10 xdotool search --name '^umbrak-probe-other$'
  other=$(xdotool search --name '^umbrak-probe-other$' | head -1)
  waitFor 5 viewable "$other"
  moveOverPalette "$other"
  if [ "$wm" = none ]; then xdotool windowraise "$other"; else clickOverPalette "$other"; fi
  checkSwatch "[other-program] another program's window clicked over the palette covers it (its frame $(frame "$other"))" $yellow
  windowsMenu "$second" 1
  checkSwatch "Windows > Show tools brings the palette in front of it" $green
  finish "$yellowTerm"; yellowTerm=
}
checkStacking() {
  second=
  if [ "$wm" = none ]; then skip "the palette in front of editor windows (no window manager keeps it there)"
  else checkFloatingInFront "$editor" "an editor window"; fi
  checkNewEditingWindow || return 1
  [ "$wm" = none ] || checkFloatingInFront "$second" "a second editor window"
  # The editor windows step aside from where the other program's window goes.
  moveClientTo "$editor" 520 "$(($(geo "$second" | cut -d' ' -f2) + 40))"
  moveClientTo "$second" 500 "$(geo "$second" | cut -d' ' -f2)"
  checkOtherProgram
}

# The hotpoint table, moved and closed, comes back where it was closed, whole.
checkHotpointTable() {
  local table moved
  windowsMenu "$second" 3
  table=$(window "CC2 default vehicle hotpoint table")
  check "Windows > Show CC2 vehicle hotpoint table shows it" [ -n "$table" ]
  [ -n "$table" ] || return 1
  moveClientTo "$table" 700 300
  moved=$(geo "$table")
  closeBox "$table"
  check "the hotpoint table closes" gone "$table"
  windowsMenu "$second" 3
  check "the hotpoint table comes back where it was closed ($moved; now $(geo "$table"))" [ "$(geo "$table")" = "$moved" ]
  check "the hotpoint table's whole frame is in the work area (frame $(frame "$table"))" inside "$(frame "$table")" "$(workArea)"
  closeBox "$table"
}

# Dialogs have their whole frame on the screen: the team list's
# File > Select the CC2 installation... folder dialog, and File > Load
# single CC3 NNH/NSD/ZSD combination... of an editor window whose title bar
# touches the top of the work area.
checkDialogs() {
  local l t r b x y w h right
  activate "$teams"
  chooseItem "$teams" "15 10" 60 29
  checkDialog "the team list's File > Select the CC2 installation... dialog" "$(newWindow "$shownBefore" managed)"
  right=$(frame "$teams" | cut -d' ' -f3)
  read -r x y w h <<<"$(geo "$second")"; read -r l t r b <<<"$(frame "$second")"
  moveClientTo "$second" $((right + 20 + x - l)) $(($(workArea | cut -d' ' -f2) + y - t))
  activate "$second"
  chooseItem "$second" "15 10" 100 119
  checkDialog "File > Load single CC3 NNH/NSD/ZSD combination... of an editor window at $(geo "$second" | cut -d' ' -f1,2)" \
    "$(newWindow "$shownBefore" managed)"
  # Over the palette, the menu bar below the team list: the dialog comes
  # in front of them.
  moveClientTo "$second" 120 $(($(frame "$teams" | cut -d' ' -f4) + 60))
  activate "$second"
  chooseItem "$second" "15 10" 100 119
  checkDialog "File > Load single CC3 NNH/NSD/ZSD combination... of an editor window at $(geo "$second" | cut -d' ' -f1,2)" \
    "$(newWindow "$shownBefore" managed)"
}
checkDialog() {
  local dialog=$2
  check "$1 comes up" [ -n "$2" ]
  [ -n "$2" ] || return 1
  check "$1 has its whole frame in the work area (\"$(xdotool getwindowname "$2")\", frame $(frame "$2"), work area $(workArea))" \
    inside "$(frame "$2")" "$(workArea)"
  sleep 0.5
  check "[dialog] $1 stands in front of the palette and the team list (its frame $(frame "$2"), the palette's $(frame "$tools"))" \
    eval 'inFront "$dialog" "$tools" && inFront "$dialog" "$teams"'
  local x y w h; read -r x y w h <<<"$(geo "$2")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Escape
  waitFor 5 gone "$2"
}

# ---- the floating windows beside editor windows of CC2 teams, from a
# generated installation that the team list loads (its menu and rows at
# their places in its client area).
teamRow() { local x y w h; read -r x y w h <<<"$(geo "$teams")"; click $((x + 92)) $((y + 46 + 18 * $1)); }
loadInstallation() {
  local x y w h
  read -r x y w h <<<"$(geo "$teams")"
  activate "$teams"
  chooseItem "$teams" "20 8" 118 29 || return 1     # File > Select the CC2 installation...
  waitFor 5 newWindow "$shownBefore" managed || return 1
  xdotool type --delay 10 "$work/cc2"; xdotool key Return; sleep 1
  chooseItem "$teams" "20 8" 137 51 || return 1     # File > Load all CC2 vehicle related files...
  sleep 2
}
openTeam() {  # ROW NAME: the editor window of the team in row ROW goes to $opened
  teamRow "$1"
  opened=$(window "Editing Vehicle Shadow:  $2")
}
# The CPU time of a process so far, in ms.
cpuOf() { awk -v tick="$(getconf CLK_TCK)" '{sub(/^.*\) /, ""); print int(($12 + $13) * 1000 / tick)}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The process of the window manager itself (under dbus-run-session, its child).
managerProcess() { pgrep -x -s "$manager" "$wm" | head -1; }
wmState() { xprop -id "$1" WM_STATE 2>/dev/null | grep -o 'window state: [A-Za-z]*' | cut -d' ' -f3; }
normalAndViewable() { [ "$(wmState "$1")" = Normal ] && viewable "$1"; }
# The palette and the team list on top of each other and an editor window
# over both, the team list's title bar clicked and then the editor's: over
# the next 5 idle seconds the program and the window manager use a few tens
# of ms of CPU at most (no raise provokes another), and the two stay above
# the editor window, which keeps the keyboard: a value typed into its
# "identical for all" Hot-X cell goes in and File > Save writes it.
checkFloatingOverlap() {
  local editor=$1 team=$2 a w ma idle x y wx wy ww wh before
  # What the window manager uses by itself (icewm draws a clock) while the
  # program is idle.
  ma=$(managerProcess); idle=$(cpuOf "${ma:-0}"); sleep 5; idle=$(($(cpuOf "${ma:-0}") - idle))
  moveClientTo "$teams" 40 100
  moveClientTo "$editor" 20 150
  read -r wx wy ww wh <<<"$(geo "$teams")"
  clickTitle "$teams" 40; sleep 0.5
  clickTitle "$editor" $((wx + ww + 20 - 20)); waitFor 2 activeIs "$editor"; sleep 0.5
  a=$(cpuOf "$app") w=$(cpuOf "${ma:-0}")
  sleep 5
  a=$(($(cpuOf "$app") - a)) w=$(($(cpuOf "${ma:-0}") - w))
  check "[idle] idle for 5 s with the team list over the palette and the editor window over both, the program uses $a ms of CPU" [ "$a" -le 50 ]
  [ -z "$ma" ] || check "[idle] ... and the window manager $w ms (by itself, before: $idle ms)" [ "$w" -le $((idle + 50)) ]
  check "[above] the palette stays in front of the editor window clicked over it" inFront "$tools" "$editor"
  check "[above] the team list stays in front of the editor window clicked over it" inFront "$teams" "$editor"
  check "[keyboard] the editor window keeps the keyboard (active: $(xdotool getwindowname "$(activeWindow)" 2>/dev/null))" activeIs "$editor"
  read -r x y _ <<<"$(geo "$editor")"
  before=$(md5sum <"$work/cc2-shadow")
  xdotool mousemove $((x + 357)) $((y + 97)) click --repeat 2 --delay 80 1; sleep 0.5
  xdotool key ctrl+a; xdotool type 21; xdotool key Return; sleep 0.5
  check "[keyboard] the keyboard stays in the editor window while a value is typed into a cell" activeIs "$editor"
  xdotool key ctrl+s; sleep 1
  check "the typed Hot-X went in: File > Save writes $team's shadow file" \
    [ "$(md5sum <"$(find "$work/cc2" -iname "vehs${team#Team }")")" != "$before" ]
}
# Two editor windows; the front one minimised: the palette, the team list
# and the other editor window stay on screen; the other minimised too: the
# palette and the team list still do.
checkMinimise() {
  local first=$1 second=$2
  activate "$second"
  xdotool windowminimize "$second"; waitFor 3 gone "$second"; sleep 0.5
  check "[minimise] the palette stays on screen when an editor window is minimised (state $(wmState "$tools"))" normalAndViewable "$tools"
  check "[minimise] the team list stays on screen when an editor window is minimised (state $(wmState "$teams"))" normalAndViewable "$teams"
  check "the other editor window stays on screen" normalAndViewable "$first"
  xdotool windowminimize "$first"; waitFor 3 gone "$first"; sleep 0.5
  check "[minimise] the palette stays on screen when the last editor window is minimised (state $(wmState "$tools"))" normalAndViewable "$tools"
  check "[minimise] the team list stays on screen when the last editor window is minimised (state $(wmState "$teams"))" normalAndViewable "$teams"
  wmctrl -i -a "$first"; waitFor 3 viewable "$first"
}
# A menu opened with Alt+F over the palette and the team list shows whole,
# in front of them.
checkMenuOverFloating() {
  local editor=$1 menu
  moveClientTo "$editor" 20 150
  activate "$editor"
  shownBefore=$(shownWindows | tr '\n' ' ')
  xdotool key alt+f
  menu=$(newWindow "$shownBefore")
  check "Alt+F opens the File menu" [ -n "$menu" ]
  if [ -n "$menu" ]; then
    sleep 0.5
    check "[menu] the File menu opened over the palette stands in front of it" inFront "$menu" "$tools"
    check "[menu] the File menu stands in front of the team list" inFront "$menu" "$teams"
  fi
  xdotool key Escape Escape; sleep 0.3
}
# Another program's new window, clicked, stays in front of the palette and
# the team list; a click on a palette tool then raises the palette, not the
# editor window that window covers.
checkOtherProgramStaysInFront() {
  local editor=$1 other x y w h
  launch "$work/xterm.log" xterm -bg yellow -fg yellow -cr yellow -geometry 60x30+0+0 -title umbrak-probe-new -e sleep 600
  yellowTerm=$last
  waitFor 10 xdotool search --name '^umbrak-probe-new$'
  other=$(xdotool search --name '^umbrak-probe-new$' | head -1)
  waitFor 5 viewable "$other"
  sleep 1
  check "[other-program] a new window of another program, opened while an editor window is active, stands in front of the palette and the team list (active: $(activeName))" \
    eval 'inFront "$other" "$tools" && inFront "$other" "$teams"'
  check "[other-program] ... and the keyboard is with neither of them" noneActive "$tools" "$teams"
  read -r x y w h <<<"$(geo "$other")"
  click $((x + w - 20)) $((y + h - 20)); sleep 1.5
  check "[other-program] a new window of another program, clicked, stands in front of the palette" inFront "$other" "$tools"
  check "[other-program] ... and of the team list" inFront "$other" "$teams"
  moveClientTo "$editor" 500 80
  moveClientTo "$other" 480 60
  # A click raises it; twm raises a window by its title bar only.
  case $wm in twm|none) xdotool windowraise "$other";; *) click $((480 + 100)) $((60 + 100));; esac
  sleep 0.5
  read -r x y _ <<<"$(geo "$tools")"
  click $((x + 15)) $((y + 80)); sleep 1          # the pen
  check "[other-program] a click on a palette tool leaves the other program's window in front of the editor window" inFront "$other" "$editor"
  # Alt+Tab from the other program's window comes back to the editor window
  # worked in last, not to the palette or the team list. (After the click
  # on the pen the palette was the window worked in last: the user goes to
  # the editor window first.)
  if [ "$wm" != twm ] && [ "$wm" != none ]; then
    activate "$editor"; activate "$other"
    xdotool key alt+Tab; sleep 1
    check "[keyboard] Alt+Tab from another program's window comes back to the editor window worked in (active: $(xdotool getwindowname "$(activeWindow)" 2>/dev/null))" \
      activeIs "$editor"
  fi
  finish "$yellowTerm"; yellowTerm=
}
# The palette's first button shows a new editor window, which gets the
# keyboard; closed, it hands the keyboard to the editor window worked in
# before, not to the palette. Closing an editor window with unsaved work
# asks over that window (its question belongs to it).
checkKeyboard() {
  local editor=$1 new x y question
  # The team list, moved over the palette before, goes clear of the
  # palette's buttons (with the panel its title bar covers the first one).
  moveClientTo "$teams" 40 600
  read -r x y _ <<<"$(geo "$tools")"
  click $((x + 35)) $((y + 12))
  new=$(window "Editing Vehicle Shadow")
  check "[keyboard] the palette's first button shows an editor window that gets the keyboard" activeIs "${new:-0}"
  if [ -n "$new" ] && [ "$wm" != twm ] && [ "$wm" != none ]; then
    wmctrl -i -c "$new"; waitFor 5 gone "$new"; sleep 0.5
    check "[keyboard] closing it hands the keyboard to the editor window worked in before" activeIs "$editor"
  elif [ -n "$new" ]; then
    closeBox "$new"
  fi
  read -r x y _ <<<"$(geo "$editor")"
  activate "$editor"
  xdotool mousemove $((x + 357)) $((y + 97)) click --repeat 2 --delay 80 1; sleep 0.5
  xdotool key ctrl+a; xdotool type 22; xdotool key Return; sleep 0.5
  shownBefore=$(shownWindows | tr '\n' ' ')
  case $wm in twm|none) xdotool key ctrl+w;; *) wmctrl -i -c "$editor";; esac
  question=$(newWindow "$shownBefore" managed)
  check "closing an editor window with unsaved work asks" [ -n "$question" ]
  if [ -n "$question" ]; then
    check "the question belongs to that editor window (WM_TRANSIENT_FOR $(xprop -id "$question" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*'))" \
      [ "$(($(xprop -id "$question" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')))" = "$editor" ]
    read -r x y w h <<<"$(geo "$question")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Escape
    waitFor 5 gone "$question"
  fi
}
# The editor window at (150,250); another program's window at (0,0), 300x300,
# over the palette and part of the editor window, clicked; then the editor
# window's title bar clicked where the other window does not cover it: the
# editor window ends above the other window, the palette and the team list
# above the editor window (nothing the program does puts one of its
# windows below another program's). Then 300 moves of the other window,
# the editor window active, cost the program at most 150 ms of CPU: other
# programs' windows cost it nothing.
checkRaiseOverOtherProgram() {
  local editor=$1 other i a x y w h
  launch "$work/xterm.log" xterm -bg yellow -fg yellow -cr yellow -geometry 40x20+0+0 -title umbrak-probe-cover -e sleep 600
  yellowTerm=$last
  waitFor 10 xdotool search --name '^umbrak-probe-cover$'
  other=$(xdotool search --name '^umbrak-probe-cover$' | head -1)
  waitFor 5 viewable "$other"
  xdotool windowsize "$other" 300 300; sleep 0.3
  moveClientTo "$other" 0 0
  moveClientTo "$editor" 150 250
  for i in 1 2; do
    if [ "$wm" = twm ] || [ "$wm" = none ]; then xdotool windowraise "$other"; else xdotool windowactivate "$other"; fi
    sleep 0.3
    [ "$wm" = none ] || click 150 150
    sleep 0.5
    read -r x y w h <<<"$(geo "$editor")"
    [ "$wm" = twm ] && { xdotool mousemove $((x + 300)) $((y + 200)); sleep 0.2; }
    clickTitle "$editor" 300; sleep 1
    check "[raise] the editor window clicked over another program's window ends above it, round $i" inFront "$editor" "$other"
    check "[raise] ... the palette and the team list above the editor window" \
      eval 'inFront "$tools" "$editor" && inFront "$teams" "$editor"'
  done
  activate "$editor"
  a=$(cpuOf "$app")
  for i in $(seq 300); do xdotool windowmove "$other" $((600 + i % 50)) $((300 + i % 40)); done
  sleep 0.5
  a=$(($(cpuOf "$app") - a))
  check "[other-moves] 300 moves of another program's window, the editor window active, cost the program $a ms of CPU" [ "$a" -le 150 ]
  finish "$yellowTerm"; yellowTerm=
}
# The editor window over the palette and the team list, active, made
# fullscreen and back: the palette and the team list in front of it again,
# as after a maximise, also once it is activated again.
checkFullscreen() {
  local editor=$1 round
  if ! supports _NET_WM_STATE_FULLSCREEN; then skip "fullscreen: $wm has none"; return; fi
  moveClientTo "$editor" 30 60
  activate "$editor"
  for round in 1 2; do
    wmctrl -i -r "$editor" -b add,fullscreen; sleep 1
    wmctrl -i -r "$editor" -b remove,fullscreen; sleep 1
    check "[fullscreen] back from fullscreen, the palette is in front of the editor window, round $round" inFront "$tools" "$editor"
    check "[fullscreen] ... and the team list" inFront "$teams" "$editor"
  done
  activate "$editor"; sleep 0.5
  check "[fullscreen] ... and after the editor window is activated again (the palette)" inFront "$tools" "$editor"
}
# Each dialog belongs to the window it comes from and gives it the keyboard
# back: the four shadow dialogs of the Actions menu (closed by Cancel,
# which no key presses), the file dialogs of File > Save as... (each closed
# by Escape), and the team list's folder dialog (closed by Escape).
checkDialogKeyboard() {
  local editor=$1 item dialog owners before count cx cy x y w h
  declare -A cancelAt=([253]="274 194" [297]="232 220" [319]="232 220" [341]="454 230")
  declare -A dialogName=([253]="Set Shadow Size" [297]="Resize" [319]="Shrink / blow-up" [341]="Rotate")
  # Clear of the palette, whose foot may cover the menu bar with a panel.
  moveClientTo "$editor" 300 450
  for item in 253 297 319 341; do
    activate "$editor"
    chooseItem "$editor" "146 12" 200 "$item"
    dialog=$(newWindow "$shownBefore" managed)
    check "[dialog-keyboard] the ${dialogName[$item]} dialog comes up and belongs to the editor window (WM_TRANSIENT_FOR $(transientFor "${dialog:-0}"))" \
      eval '[ -n "$dialog" ] && [ "$(transientFor "$dialog")" = "$editor" ]'
    [ -n "$dialog" ] || continue
    sleep 0.5
    read -r x y w h <<<"$(geo "$dialog")"; read -r cx cy <<<"${cancelAt[$item]}"
    click $((x + cx)) $((y + cy))
    waitFor 5 hidden "$dialog"; sleep 1
    check "[dialog-keyboard] ... and closed, gives the editor window the keyboard back (active: $(activeName))" activeIs "$editor"
  done
  activate "$editor"
  chooseItem "$editor" "15 12" 100 185                 # File > Save as (CC2)...
  owners="" before=$shownBefore count=0
  while dialog=$(newWindow "$before" managed); do
    sleep 0.4
    owners+="$(transientFor "$dialog") " count=$((count + 1))
    read -r x y w h <<<"$(geo "$dialog")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Escape
    waitFor 5 hidden "$dialog"; before="$before $dialog"
    [ $count -lt 8 ] || break
  done
  sleep 1
  check "[dialog-keyboard] File > Save as...: each of its $count file dialogs belongs to the editor window (owners: $owners)" \
    eval '[ "$count" -gt 0 ] && [ -z "$(tr " " "\n" <<<"$owners" | grep -v "^$" | grep -vx "$editor")" ]'
  check "[dialog-keyboard] ... and, each closed by Escape, they give the editor window the keyboard back (active: $(activeName))" activeIs "$editor"
  # twm gives the keyboard to the window under the pointer, as its users
  # know: the dialog over the team list leaves the pointer over whatever
  # lies below it.
  if [ "$wm" = twm ]; then skip "the team list's folder dialog: twm gives the keyboard to the window under the pointer"; return; fi
  activate "$teams"
  chooseItem "$teams" "20 8" 118 29                    # File > Select the CC2 installation...
  dialog=$(newWindow "$shownBefore" managed)
  if [ -n "$dialog" ]; then
    sleep 0.4
    read -r x y w h <<<"$(geo "$dialog")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Escape
    waitFor 5 hidden "$dialog"; sleep 1
  fi
  check "[dialog-keyboard] the team list's folder dialog, closed by Escape, gives the team list the keyboard back (active: $(activeName))" \
    eval '[ -n "$dialog" ] && activeIs "$teams"'
}
checkFloatingWindows() {
  local first second
  loadInstallation || { check "the team list loads the generated installation" false; return 1; }
  openTeam 3 "Team 012"; first=$opened
  check "a click on Team 012 in the team list opens its editor window" [ -n "$first" ]
  [ -n "$first" ] || return 1
  cp "$(find "$work/cc2" -iname vehs012)" "$work/cc2-shadow"
  checkFloatingOverlap "$first" "Team 012"
  openTeam 5 "Team 015"; second=$opened
  check "a click on Team 015 opens a second editor window" [ -n "$second" ]
  if [ -n "$second" ]; then
    if [ "$wm" = twm ] || [ "$wm" = none ]; then skip "minimising: $wm has no minimise request xdotool can make"
    else checkMinimise "$first" "$second"; fi
  fi
  checkMenuOverFloating "$first"
  checkOtherProgramStaysInFront "$first"
  checkRaiseOverOtherProgram "$first"
  checkFullscreen "$first"
  checkDialogKeyboard "$first"
  checkKeyboard "$first"
}

# ---- window boxes: what each window should have: C a close box, N a
# minimise box, X a maximise box, R a size the user can change; lower case
# where it must not.
declare -A wanted=(
  [tools]="C n x r" [teams]="C N X R" [hottable]="C N X R" [editor]="C N X R" [information]="C n x r"
  [preferences]="C N X R" [question]="C n x r" [progress]="c n x r" [setsize]="C n x r" [resize]="C n x r"
  [shrink]="C n x r" [rotate]="C n x r" [encoding]="c n x r")
declare -A titles=(
  [tools]="tool palette" [teams]="team list" [hottable]="hotpoint table" [editor]="editor window"
  [information]="information window" [preferences]="preferences window" [question]="question dialog"
  [progress]="progress window" [setsize]="Set Shadow Size dialog" [resize]="Resize dialog"
  [shrink]="Shrink / Blow-up dialog" [rotate]="Rotate dialog" [encoding]="encoding dialog")
# What each window manager takes from the program, found by trying:
#   openbox 3.6 offers Close and Minimize whatever the Motif hints say: it
#     honours a fixed size (no Resize, no Maximize) and the maximise function;
#   icewm lists Resize even for a window of fixed size; it honours the close,
#     minimise and maximise functions;
#   xfwm4 always allows Close; it honours the rest, and gives a utility
#     window (a Qt::Tool window, as the team list is) no Minimize;
#   fluxbox never lists Maximize; it honours close, minimise and the size;
#   metacity honours every one of the four, and gives a utility window no
#     Minimize and no Maximize;
#   twm sets no allowed actions.
declare -A honoured=([openbox]="R X" [icewm]="C N X" [xfwm4]="N X R" [fluxbox]="C N R" [metacity]="C N X R")
# The same for a utility window, where it differs.
declare -A honouredUtility=([xfwm4]="X R" [metacity]="C R")
# The boxes a window asks for: its Motif functions (all when it sets none) and
# a size that may change.
askedBoxes() {
  local id=$1 hints functions=63 min max boxes=""
  read -ra hints <<<"$(xprop -id "$id" _MOTIF_WM_HINTS 2>/dev/null | grep -o '= .*' | tr -d '=,')"
  if [ ${#hints[@]} -ge 2 ] && (( hints[0] & 1 )); then
    functions=$((hints[1]))
    (( functions & 1 )) && functions=$((63 & ~functions))
  fi
  min=$(xprop -id "$id" WM_NORMAL_HINTS | awk '/minimum size/{print $(NF-2) "x" $NF}')
  max=$(xprop -id "$id" WM_NORMAL_HINTS | awk '/maximum size/{print $(NF-2) "x" $NF}')
  (( functions & 32 )) && boxes+="C " || boxes+="c "
  (( functions & 8 )) && boxes+="N " || boxes+="n "
  (( functions & 16 )) && boxes+="X " || boxes+="x "
  if (( functions & 2 )) && [ "$min" != "$max" ]; then boxes+="R"; else boxes+="r"; fi
  echo "$boxes"
}
# The boxes the window manager gives the window, from its allowed actions.
givenBoxes() {
  local a
  a=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
  grep -q '_CLOSE' <<<"$a" && echo -n "C " || echo -n "c "
  grep -q '_MINIMIZE' <<<"$a" && echo -n "N " || echo -n "n "
  grep -q '_MAXIMIZE' <<<"$a" && echo -n "X " || echo -n "x "
  grep -q '_RESIZE' <<<"$a" && echo R || echo r
}
# Of the boxes $1, those the window manager $2 decides by the program for
# window $3.
honouredOf() {
  local b out="" decided=${honoured[$2]:-}
  if xprop -id "$3" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_UTILITY; then
    decided=${honouredUtility[$2]:-$decided}
  fi
  for b in $1; do case " $decided " in *" ${b^^} "*) out+="$b ";; esac; done
  echo "${out% }"
}
describe() {
  local id=$1 motif
  motif=$(xprop -id "$id" _MOTIF_WM_HINTS 2>/dev/null | grep -o '= .*' | tr -d '=')
  echo "Motif ${motif:-none}," \
    "size $(xprop -id "$id" WM_NORMAL_HINTS | awk '/minimum size/{a=$(NF-2) "x" $NF}/maximum size/{b=$(NF-2) "x" $NF}END{print a ".." b}')," \
    "allowed $(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -o '= .*' | sed 's/= //; s/_NET_WM_ACTION_//g; s/,//g')"
}
checkWindowBoxes() {
  local list=$work/windows name id asked given
  launch "$work/show-windows.log" ./$buildDir/tests/umbrak_show_windows
  local shower=$last
  waitFor 15 test "$(grep -c '^[a-z]' "$work/show-windows.log")" -ge 13
  grep '^[a-z]* 0x' "$work/show-windows.log" >"$list"
  while read -r name id; do waitFor 5 viewable "$id"; done <"$list"
  sleep 1
  while read -r name id; do
    asked=$(askedBoxes "$id") given=$(givenBoxes "$id")
    echo "   ${titles[$name]}: $(describe "$id")"
    check "the ${titles[$name]} asks for the boxes it should have ($asked; should: ${wanted[$name]})" \
      [ "$asked" = "${wanted[$name]}" ]
    if [ -n "${honoured[$wm]:-}" ]; then
      check "the ${titles[$name]} has the boxes $wm lets the program decide ($(honouredOf "$given" "$wm" "$id"); should: $(honouredOf "${wanted[$name]}" "$wm" "$id"))" \
        [ "$(honouredOf "$given" "$wm" "$id")" = "$(honouredOf "${wanted[$name]}" "$wm" "$id")" ]
    fi
    check "the ${titles[$name]} has its whole frame in the work area (frame $(frame "$id"))" inside "$(frame "$id")" "$(workArea)"
  done <"$list"
  case $wm in
    twm) skip "the boxes the window manager gives: twm lists no allowed actions";;
    none) skip "the boxes a window manager gives: there is no window manager";;
  esac
  finish "$shower"
}

# ---- two screens: LEFT 1600x1000 at 0,0, the
# primary one, and RIGHT 1280x800 at 1600,200, under openbox. A window
# dragged onto RIGHT comes back there after a close and, from the settings
# file, after a restart; a team list placement on RIGHT puts it there.
setting() { grep -i "^$1 *=" "$2" | head -1 | cut -d= -f2 | tr -d ' \r'; }
recordOn() { holds "$3" "$(setting "$1X0" "$2")" "$(setting "$1Y0" "$2")"; }
showTable() {
  tools=$(window Tools) || return 1
  local tx ty; read -r tx ty _ <<<"$(geo "$tools")"
  click $((tx + 35)) $((ty + 12))
  editor=$(window "Editing Vehicle Shadow") || return 1
  windowsMenu "$editor" 3
  table=$(window "CC2 default vehicle hotpoint table")
}
# The session for $wm on an X screen of size $1 with two RandR monitors:
# $2 at $3, the primary one (bound to the screen's output), and $4 at $5.
startMonitors() {
  echo "== $label"
  startX "$1" || { check "Xvfb starts" false; finish "$xserver"; return 1; }
  startBus
  xrandr --setmonitor "$2" "$3" screen >/dev/null
  xrandr --setmonitor "$4" "$5" none >/dev/null
  check "RandR has the monitors $2 and $4 ($(xrandr --listmonitors | tail -n +2 | tr -s ' ' | tr '\n' ';'))" \
    [ "$(xrandr --listmonitors | grep -c -E " ($2|$4) ")" = 2 ]
  startManager "$wm" || check "$wm starts" false
}
runTwoScreens() {
  wm=openbox label=openbox+two-screens panel= xserver= manager= bus=
  local right="1600 200 2880 1000" folder=$work/two-screens settings moved
  settings=$folder/.config/Umbrak.ini
  startMonitors 2880x1000 LEFT 1600/423x1000/265+0+0 RIGHT 1280/338x800/212+1600+200 || return

  startEditor "$folder"
  showTable
  check "Windows > Show CC2 vehicle hotpoint table shows it" [ -n "$table" ]
  if [ -n "$table" ]; then
    moveClientTo "$table" 2700 700
    moved=$(geo "$table")
    closeBox "$table"
    windowsMenu "$editor" 3
    table=$(window "CC2 default vehicle hotpoint table")
    check "the hotpoint table dragged to $moved, closed and shown again is on RIGHT, whole (frame $(frame "$table"))" \
      inside "$(frame "$table")" "$right"
  fi
  activate "$editor"
  xdotool key ctrl+q
  waitFor 10 processGone "$app"
  check "File > Quit ends the program" processGone "$app"
  check "the settings file holds the hotpoint table's placement on RIGHT (left $(setting WCC2HotTableX0 "$settings"), top $(setting WCC2HotTableY0 "$settings"))" \
    recordOn WCC2HotTable "$settings" "$right"
  stopEditor

  startEditor "$folder"
  showTable
  check "after a restart the hotpoint table comes on RIGHT, whole (frame $(frame "$table"))" inside "$(frame "$table")" "$right"
  stopEditor

  sed -i -e 's/^WVehiclesX0 *=.*/WVehiclesX0 = 2800/I' -e 's/^WVehiclesY0 *=.*/WVehiclesY0 = 300/I' "$settings"
  startEditor "$folder"
  teams=$(window "CC2 Vehicle Teams")
  sleep 1.5
  check "a team list placement of 2800,300 puts the team list on RIGHT at start, whole (frame $(frame "$teams"))" \
    inside "$(frame "$teams")" "$right"
  stopEditor

  # RIGHT taken away while the palette, the team list, an editor window and
  # the hotpoint table stand on it: each comes onto LEFT, whole.
  startEditor "$folder-gone"
  showTable
  teams=$(window "CC2 Vehicle Teams")
  if [ -n "$table" ] && [ -n "$teams" ]; then
    moveClientTo "$tools" 2450 250
    moveClientTo "$teams" 2600 250
    moveClientTo "$editor" 2000 400
    moveClientTo "$table" 2400 550
    local w
    for w in "$tools:palette" "$teams:team list" "$editor:editor window" "$table:hotpoint table"; do
      check "the ${w#*:} stands on RIGHT before (frame $(frame "${w%%:*}"))" inside "$(frame "${w%%:*}")" "$right"
    done
    xrandr --delmonitor RIGHT >/dev/null
    sleep 2
    for w in "$tools:palette" "$teams:team list" "$editor:editor window" "$table:hotpoint table"; do
      check "with RIGHT gone the ${w#*:} stands on LEFT, whole (frame $(frame "${w%%:*}"))" \
        inside "$(frame "${w%%:*}")" "0 0 1600 1000"
    done
  else
    check "the windows to move onto RIGHT come up" false
  fi
  import -window root "$buildDir/window-manager-$label.png" 2>/dev/null
  stopEditor
  finish "$manager" "$bus" "$xserver"
}

# ---- the main screen below a second one: Xvfb 1600x1800, MAIN 1600x1000 at
# 0,800 (the primary one) and TOP 1280x800 at 160,0. The palette comes on
# MAIN, and the team list beside it on MAIN, its frame 6 pixels right of the
# palette's.
runMainBelow() {
  wm=$1 label=$1+main-below panel= xserver= manager= bus=
  local main="0 800 1600 1800" pf tf
  startMonitors 1600x1800 MAIN 1600/423x1000/265+0+800 TOP 1280/338x800/212+160+0 || return
  startEditor "$work/$label"
  tools=$(window Tools) teams=$(window "CC2 Vehicle Teams")
  sleep 1.5
  pf=$(frame "$tools") tf=$(frame "$teams")
  check "the palette comes on MAIN, whole (frame $pf)" inside "$pf" "$main"
  check "the team list comes on MAIN, whole (frame $tf)" inside "$tf" "$main"
  check "the team list's frame stands 6 pixels right of the palette's (palette frame $pf, team list frame $tf)" \
    [ "$(cut -d' ' -f1 <<<"$tf")" -eq $(($(cut -d' ' -f3 <<<"$pf") + 6)) ]
  import -window root "$buildDir/window-manager-$label.png" 2>/dev/null
  stopEditor
  finish "$manager" "$bus" "$xserver"
}

# ---- a window manager replaced while the program runs: the program started
# under $1 (none: no window manager) with an editor window; that window
# manager stopped ($3: TERM, KILL, or replace: the new one started with
# --replace) and $2 started. Then the floating windows behave as after a
# start under $2: the palette's and the team list's transient owner is the
# root where $2 follows the conventions (it names itself on the root), else
# the program's leader (WM_CLIENT_LEADER), and an editor window clicked
# over the palette leaves the palette in front.
leaderOf() { echo $(($(xprop -id "$1" WM_CLIENT_LEADER 2>/dev/null | grep -o '0x[0-9a-f]*' || echo 0))); }
rootId() { echo $(($(xwininfo -root | awk '/Window id:/{print $4}'))); }
runReplaced() {
  local from=$1 to=$2 how=$3 owner w editor
  wm=$from label="$from-then-$to-$how" panel= xserver= manager= bus=
  echo "== $label"
  startX 1600x1000 || { check "Xvfb starts" false; finish "$xserver"; return; }
  startBus
  startManager "$from" || check "$from starts" false
  startEditor "$work/$label"
  tools=$(window Tools) teams=$(window "CC2 Vehicle Teams")
  if [ -z "$tools" ] || [ -z "$teams" ]; then
    check "the palette and the team list come up" false; stopEditor; finish "$manager" "$bus" "$xserver"; return
  fi
  sleep 1
  read -r tx ty _ <<<"$(geo "$tools")"
  click $((tx + 35)) $((ty + 12))
  editor=$(window "Editing Vehicle Shadow")
  case $how in
    TERM) finish "$manager";;
    KILL) kill -KILL -- "-$manager" 2>/dev/null; finish "$manager";;
  esac
  sleep 1
  if [ "$how" = replace ]; then
    local old=$manager
    launch "$work/wm-replace.log" openbox --replace; manager=$last
    waitFor 5 processGone "$old"; sleep 1
  else
    startManager "$to" || check "$to starts" false
  fi
  wm=$to
  sleep 1.5
  if [ "$to" = none ] || [ "$to" = twm ]; then owner=leader; else owner=root; fi
  for w in "$tools:palette" "$teams:team list"; do
    case $owner in root) expected=$(rootId);; *) expected=$(leaderOf "${w%%:*}");; esac
    check "[wm-replaced] the ${w#*:} is transient for the $( [ $owner = root ] && echo "root, as $to knows groups" || echo "program's leader, as Qt names it under $to") (WM_TRANSIENT_FOR $(transientFor "${w%%:*}"), wanted $expected)" \
      [ "$(transientFor "${w%%:*}")" = "$expected" ]
  done
  if [ -n "$editor" ]; then
    read -r tx ty _ <<<"$(geo "$tools")"; swatchX=$((tx + 10)) swatchY=$((ty + 360))
    moveOverPalette "$editor"
    clickOverPalette "$editor"
    checkSwatch "[wm-replaced] the palette stays in front of the editor window clicked over it" $green
  else
    check "the palette's first button shows an editor window" false
  fi
  import -window root "$buildDir/window-manager-$label.png" 2>/dev/null
  stopEditor
  finish "$manager" "$bus" "$xserver"
}

# ---- a session: one window manager, with or without the panel
runSession() {
  wm=$1 label=$1 panel= xserver= manager= bus=
  [ "$2" = plain ] || label=$1+panel
  if [ "$2" = panel ] && { [ "$wm" = twm ] || [ "$wm" = none ]; }; then
    if [ "$wm" = twm ]; then skip "no panel session: twm keeps no work area (it ignores struts)"
    else skip "no panel session: without a window manager there is no work area"; fi
    return
  fi
  echo "== $label"
  startX 1600x1000 || { check "Xvfb starts" false; finish "$xserver"; return; }
  startBus
  startManager "$wm" || check "$wm starts" false
  [ "$2" = plain ] || startPanel
  local run
  for run in $(seq "$runs"); do
    echo "-- $label, start $run"
    startEditor "$work/$label-$run"
    checkStartUp && checkEditorWindows && checkConventions "$editor" && checkStacking && checkHotpointTable && checkDialogs
    import -window root "$work/shot.png" 2>/dev/null
    stopEditor
    echo "-- $label, start $run, with CC2 teams"
    rm -rf "$work/cc2" && QT_QPA_PLATFORM=offscreen ./$buildDir/tests/umbrak_write_cc2_installation "$work/cc2" pc >/dev/null
    startEditor "$work/$label-$run-teams"
    tools=$(window Tools) teams=$(window "CC2 Vehicle Teams")
    if [ -n "$tools" ] && [ -n "$teams" ]; then checkFloatingWindows; else check "the palette and the team list come up" false; fi
    stopEditor
  done
  checkWindowBoxes
  cp "$work/shot.png" "$buildDir/window-manager-$label.png" 2>/dev/null
  finish "$panel" "$manager" "$bus" "$xserver"
}

for m in "${managers[@]}"; do for layout in "${layouts[@]}"; do runSession "$m" "$layout"; done; done
if [ -n "$replaced" ]; then
  runReplaced openbox twm TERM
  runReplaced openbox twm KILL
  runReplaced twm openbox TERM
  runReplaced none openbox TERM
  runReplaced openbox openbox replace
fi
if [ -n "$twoScreens" ]; then
  runTwoScreens
  for m in openbox icewm xfwm4; do runMainBelow "$m"; done
fi

echo "== summary${qtDefaults:+ (the floating windows as Qt makes them)}"
for l in "${!passed[@]}" "${!failed[@]}"; do echo "$l"; done | sort -u | while read -r l; do
  echo "$l: ${passed[$l]:-0} ok, ${failed[$l]:-0} FAIL"
done
echo "== properties of the palette and the team list${qtDefaults:+ (as Qt makes them)}"
for k in "${!propertyPassed[@]}" "${!propertyFailed[@]}"; do echo "$k"; done | sort -u | while read -r l p; do
  echo "property: $l $p: ${propertyPassed[$l $p]:-0} ok, ${propertyFailed[$l $p]:-0} FAIL"
done
exit $status
